/*
 * Runs the shop item's state machine without any page or service. NextShopItemState takes a state,
 * the installed flag and one event, and answers with the next state, the next flag and the effects
 * its caller is to carry out. The first test checks it one row at a time, and the second chains
 * its answers through an install and an uninstall. The last test checks ViewOf, which turns a
 * state into what the item's controls show.
 */
#include "shop/ui/ShopItemStateMachine.h"

#include <gtest/gtest.h>

namespace Quorbel::Shop {
namespace {

using S = ShopItemState;
using E = ShopItemEvent;

// Compares field by field with EXPECT, so one run reports every field that differs instead of
// stopping at the first. A field added to ShopItemTransition is checked only once it has a line
// here.
void ExpectTransition(const ShopItemTransition& actual, const ShopItemTransition& expected)
{
    EXPECT_EQ(actual.State, expected.State);
    EXPECT_EQ(actual.IsInstalled, expected.IsInstalled);
    EXPECT_EQ(actual.SaveCatalogue, expected.SaveCatalogue);
    EXPECT_EQ(actual.RaiseStateChanged, expected.RaiseStateChanged);
    EXPECT_EQ(actual.ShowDownloadError, expected.ShowDownloadError);
    EXPECT_EQ(actual.NotifyInstalledStateChange, expected.NotifyInstalledStateChange);
    EXPECT_EQ(actual.StartDownload, expected.StartDownload);
    EXPECT_EQ(actual.DeletePackage, expected.DeletePackage);
}

TEST(ShopItemStateMachineTest, EveryEventMovesTheStateAndTheFlagAsThePackageCacheSays)
{
    // A row names just the fields it is about; the others keep the defaults of ShopItemTransition
    // and are compared as well, so an effect nobody expected fails the row. The uninstall row, for
    // example, demands DeletePackage while the state and the flag stay installed: they change only
    // with DeletionSucceeded.
    const struct {
        const char* what;
        S state;
        // The flag going into the step. It is independent of the state: NoState with true is a
        // package marked installed before the cache was looked at.
        bool installed;
        E event;
        ShopItemTransition expected;
    } cases[] = {
        // Shown for the first time.
        {"a running download is joined", S::NoState, false, E::FoundDownloading,
         {.State = S::StateDownloading, .StartDownload = true}},
        {"a cached package with its flag", S::NoState, true, E::FoundCached,
         {.State = S::StateInstalled, .IsInstalled = true}},
        {"a cached package without its flag sets and saves it", S::NoState, false, E::FoundCached,
         {.State = S::StateInstalled, .IsInstalled = true, .SaveCatalogue = true, .RaiseStateChanged = true}},
        {"a missing package without its flag", S::NoState, false, E::FoundMissing, {.State = S::StateInstall}},
        {"a missing package with its flag clears and saves it", S::NoState, true, E::FoundMissing,
         {.State = S::StateInstall, .SaveCatalogue = true, .RaiseStateChanged = true}},
        {"a damaged package with its flag clears and saves it", S::NoState, true, E::FoundDamaged,
         {.State = S::StateDamaged, .SaveCatalogue = true, .RaiseStateChanged = true}},
        {"a damaged package without its flag", S::NoState, false, E::FoundDamaged, {.State = S::StateDamaged}},
        // Install.
        {"install starts the download", S::StateInstall, false, E::InstallPressed,
         {.State = S::StateDownloading, .StartDownload = true}},
        {"install again after damage starts the download", S::StateDamaged, false, E::InstallPressed,
         {.State = S::StateDownloading, .StartDownload = true}},
        {"a finished download sets and saves the flag, unannounced", S::StateDownloading, false, E::DownloadSucceeded,
         {.State = S::StateInstalled, .IsInstalled = true, .SaveCatalogue = true, .NotifyInstalledStateChange = true}},
        {"a failed download shows one error, flag unchanged", S::StateDownloading, false, E::DownloadFailed,
         {.State = S::StateInstall, .ShowDownloadError = true, .NotifyInstalledStateChange = true}},
        {"a joined download that finishes", S::StateDownloading, true, E::DownloadSucceeded,
         {.State = S::StateInstalled, .IsInstalled = true, .SaveCatalogue = true, .NotifyInstalledStateChange = true}},
        // Presses the state control does not take.
        {"install while downloading", S::StateDownloading, false, E::InstallPressed, {.State = S::StateDownloading}},
        {"install while installed", S::StateInstalled, true, E::InstallPressed,
         {.State = S::StateInstalled, .IsInstalled = true}},
        {"install with nothing shown", S::NoState, false, E::InstallPressed, {.State = S::NoState}},
        // Uninstall.
        {"uninstall deletes the package first", S::StateInstalled, true, E::UninstallChosen,
         {.State = S::StateInstalled, .IsInstalled = true, .DeletePackage = true}},
        {"a deleted package clears and saves the flag", S::StateInstalled, true, E::DeletionSucceeded,
         {.State = S::StateInstall, .SaveCatalogue = true, .NotifyInstalledStateChange = true}},
        {"a failed deletion changes nothing but is told", S::StateInstalled, true, E::DeletionFailed,
         {.State = S::StateInstalled, .IsInstalled = true, .NotifyInstalledStateChange = true}},
        {"uninstall of a package not installed", S::StateInstall, false, E::UninstallChosen, {.State = S::StateInstall}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every row brings its own state and flag, so rows can be added or reordered without
        // affecting each other.
        ExpectTransition(NextShopItemState(c.state, c.installed, c.event), c.expected);
    }
}

// The road through the popup: install, then uninstall, with the flag each
// step hands on. The state announces nothing the popup changed itself.
TEST(ShopItemStateMachineTest, InstallAndUninstallRaiseNoStateChange)
{
    // Event i must lead to states[i], so both arrays need the same length: the loop is bounded by
    // this one alone.
    const E road[] = {E::FoundMissing,  E::InstallPressed,  E::DownloadSucceeded,
                      E::UninstallChosen, E::DeletionSucceeded, E::InstallPressed, E::DownloadFailed};
    // The state after each event, not before it. UninstallChosen at index 3 still gives
    // StateInstalled; DeletionSucceeded at index 4 brings StateInstall.
    const S states[] = {S::StateInstall,   S::StateDownloading, S::StateInstalled, S::StateInstalled,
                        S::StateInstall,   S::StateDownloading, S::StateInstall};
    S state = S::NoState;
    bool installed = false;
    int saves = 0;
    int errors = 0;
    for (std::size_t i = 0; i < std::size(road); ++i) {
        SCOPED_TRACE(i);
        const ShopItemTransition next = NextShopItemState(state, installed, road[i]);
        // Holds for FoundMissing too because the road starts with the flag false, which leaves
        // nothing to correct. With the flag true, the table above expects that event to raise the
        // change.
        EXPECT_FALSE(next.RaiseStateChanged);
        EXPECT_EQ(next.State, states[i]);
        // A bool adds 0 or 1. DownloadSucceeded and DeletionSucceeded each save once, which makes
        // the 2 expected below; the closing DownloadFailed gives the one error.
        saves += next.SaveCatalogue;
        errors += next.ShowDownloadError;
        // Both results feed the next call, so a wrong step also shows in the steps after it.
        state = next.State;
        installed = next.IsInstalled;
    }
    // The deletion cleared the flag, and the failed download at the end must not set it again.
    EXPECT_FALSE(installed);
    EXPECT_EQ(saves, 2);
    EXPECT_EQ(errors, 1);
}

TEST(ShopItemStateMachineTest, EachStateShowsItsOwnControl)
{
    // An empty optional equals only another empty one, so a row with kept demands that the view
    // gives no value at all; false would not match.
    const std::optional<bool> kept;
    const std::optional<QString> keptText;
    const struct {
        S state;
        bool installVisible;
        std::optional<bool> hitTestable;
        std::optional<bool> stateInfo;
        std::optional<bool> spinner;
        bool more;
        std::optional<QString> text;
    } cases[] = {
        {S::NoState, false, kept, kept, kept, false, keptText},
        {S::StateDownloading, true, false, false, true, false, keptText},
        {S::StateInstalled, true, false, true, false, true, QStringLiteral("gen_installed")},
        {S::StateInstall, true, true, true, false, false, QStringLiteral("gen_install")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        const ShopItemStateView view = ViewOf(c.state);
        // This field and MoreButtonVisible are compared with plain bools, so each state must
        // decide them; the optional ones may be left open.
        EXPECT_EQ(view.InstallButtonVisible, c.installVisible);
        EXPECT_EQ(view.InstallButtonHitTestable, c.hitTestable);
        EXPECT_EQ(view.StateInfoVisible, c.stateInfo);
        EXPECT_EQ(view.SpinnerVisible, c.spinner);
        EXPECT_EQ(view.MoreButtonVisible, c.more);
        EXPECT_EQ(view.TextKey, c.text);
    }
}

} // namespace
} // namespace Quorbel::Shop
