#pragma once

#include "core/async/CancellationToken.h"
#include "core/files/WFile.h"
#include "import/chooser/ChoosePicControlNew.h"
#include "import/network/BrowsingStack.h"

#include <QLabel>
#include <QListWidget>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <exception>
#include <optional>

namespace Quorbel::Controls {

// A photo source whose listing the chooser's page view shows (the
// community, Facebook, Instagram, Dropbox, OneDrive): the chooser asks the
// source that holds the listing shown for its tiles and hands it the taps on
// them. A source lives as long as its chooser, which owns it.
class ChooserSource {
public:
    virtual ~ChooserSource() = default;
    ChooserSource(const ChooserSource&) = delete;
    ChooserSource& operator=(const ChooserSource&) = delete;

    // True when the listing is one of this source's.
    virtual bool Holds(const Network::DataModel::NetworkDataModelBase& listing) const = 0;
    // The tiles of rows first to last of the listing shown, which this source
    // holds.
    virtual void AddTiles(int first, int last) = 0;
    // A tap on the tile at index of the listing shown (a row it has).
    virtual QCoro::Task<void> Pick(int index) = 0;
    // The service refused the token the listing shown was asked with; a
    // source that can signs in again and lists its top anew.
    virtual QCoro::Task<void> TokenRefused();

protected:
    explicit ChooserSource(ChoosePicControlNew& chooser) : m_chooser(chooser) {}

    // The picture at address as a file of the image cache. A failure (a
    // refusal, a missing picture, no connection, a cancellation) is thrown,
    // for TellPickFailure.
    static QCoro::Task<std::optional<IO::WFile>> Fetch(QUrl address, CancellationToken cancel);
    // What a tap whose download failed tells: nothing when it was cancelled
    // (the user asked for that), else the words of the failure mapping.
    static void TellPickFailure(const std::exception_ptr& failure);
    // A download that ended without a failure and without a file: nothing
    // the answer named could be had.
    static void TellNothingCame();
    // One back step in a folder source: true when there was nothing to
    // leave (the grid shows another source, or this one's top), false when
    // it went one level up.
    template<class Model>
    bool BackStep(Import::BrowsingStack<Model>& stack);

    ChoosePicControlNew& m_chooser;
};

template<class Model>
bool ChooserSource::BackStep(Import::BrowsingStack<Model>& stack)
{
    m_chooser.NoDataSection->setVisible(false);
    const auto& shown = m_chooser.ShownListing();
    if (!m_chooser.PageView->isVisible() || !shown || !stack.Holds(shown.get()))
        return true;
    if (!stack.Pop())
        return true;
    m_chooser.ShowListing(stack.Shown().model);
    if (stack.Depth() == 1 && m_chooser.HostCallbacks().ShowClose)
        m_chooser.HostCallbacks().ShowClose();
    return false;
}

} // namespace Quorbel::Controls
