#!/usr/bin/env python3
# drive: -W -K dropboxAccessToken=walk-dropbox -K liveAccessToken=walk-live -K facebookAccessToken=walk-facebook
"""One walk through every page and popup a user reaches by a button, through
the program's accessibility tree (tests/drive/walk/), against the community
fake and the drive's own secret service, which holds the OneDrive, Dropbox
and Facebook accounts' tokens as if they had been linked before:

    tests/drive/drive.sh -o SHOTS tests/drive/every-page.py

Each page and popup below is reached from the home page by the buttons a user
presses, found by their names in the program's language (the drive's -L,
English unless set: tests/drive/drive.sh -L ar ...); the walk checks by its
type's name (its accessible description, never its name) that it is the
page it expected and, for a type it meets more than
once, by its subject (its accessible name, what a screen reader says) which
of them it is, keeps a shot of it, and leaves it by the window's back arrow, back to
exactly the pages it came from, subjects and all. A second pass leaves every page by Escape,
a third by Alt+Left. It fails on a crash, a Qt warning, a page that is not the
one expected, a page that cannot be left, a page or popup a screen reader
cannot name, a control still showing after its page or popup has gone and
one offered under its page's network error bar.

Signed out:
  the home tabs: ActionableExplorePage, MyNetworkPage, ContestsPage and the
    profile tab's LoginPage;
  the bell's sign-in page of its own (LoginPage over the home page);
  explore's search (SearchResultsPage), its Tags results and a tag's page
    (HashtagPage);
  the create panel (HomeChooserPanel), its draw choices (DrawOpenPopup), the
    canvas size (SizeControl) and the drawing page (DrawPage);
  the collage: the photo chooser (ChoosePicNew) with its source list and the
    file dialog, four photos and a template, the collage editor
    (CollageEditor) and its question on leaving (ConfirmActionPopup);
  the editor (Editor), reached by the chooser, whose camera tile opens the
    camera popup (CameraPopup, saying there is no camera): each button of
    its strip (Effect, AutoEditPage, AdjustPage for Color, Light and
    Structure, FaceTool, CutOutPage, DrawPage, EditionDetailsChooser for
    stickers and frames, LensFlareChooser, the chooser of Add photo,
    TextInputControl, ShopPage with its New, FREE and Popular tabs, a FREE
    bundle's ShopBundlePage, a search's results and an item's
    ShopItemPopup), each tool of its Tools column (CropPage, FreeCrop,
    ShapeCrop, FlipRotate, Perspective, TiltShift, CurvePage, EnhanceFilter,
    ClonePage, Driftel, ShapeMask, MaskPage, SquareFit, BorderTool,
    ResizeControl), the sticker chooser's maker list (StickerPage), a package
    installed from it, a sticker of it on the add page (AddPage) with its
    add panel, Face Fix's brush, free crop's outline drawn in strokes, its
    Done asking to sign in (LoginPage) and the cut undone, and its Share popup
    (ExportControl) with its Save's save-as popup (saveAsControl) and its
    cloud services' pages, OneDrive's (SkyDrivePage) and Dropbox's
    (DropBoxImportPage), each listing its folders from the fake's stand-in,
    and Facebook's (FacebookExportPage) with its caption and Post.
Signed in as ann (LoginPage, then ProfilePageNew):
  the profile's Find Friends, which opens its interests picker (InterestsPage)
    over the whole window, ann having two, its followers' and following's
    FollowersFollowingPage, a follower's own profile (ProfilePageNew), the
    Saved tab and a collection's UserStasheryPage; SettingsPage with each
    entry's view (NotificationSettings, LanguageChangeControl, AboutPage);
    the feed (MyNetworkPage), its NotificationsPage, a photo's
    PhotoBrowserPopup and its PhotoDetailsPopup; the contests tab's voting
    contest (ContestVotePage), a vote for its first entry (which the fake
    service keeps: that entry is no longer left to vote on) and the
    contest's details (ContestDetailPage), and a contest accepting entries
    (ContestDetailPage); last, the profile menu's Logout, its question
    (ConfirmActionPopup) answered Cancel, then OK back to the LoginPage.
Every control a user presses or types into on these pages, a list's items
among them, must carry an accessible name; a button that shows no icon,
but for those the program made to show their words alone, is one of the
program's warnings (quorbel.buttons), which fail the step that showed it.
"""

import json
import os
import sys
import urllib.request

# The walk leaves no compiled files in the repository.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "walk"))
from walk import Walk, WalkFailure  # noqa: E402

HOME = ["HomePage", "ActionableExplorePage"]
# Every page and popup the walk reaches, by its type's name.
SCREENS = {
    "HomePage", "ActionableExplorePage", "MyNetworkPage", "ContestsPage", "LoginPage", "HomeChooserPanel",
    "DrawOpenPopup", "SizeControl", "DrawPage", "DrawOnImagePage", "ChoosePicNew", "CollageEditor", "ConfirmActionPopup", "Editor",
    "Effect", "AutoEditPage", "AdjustPage", "FaceTool", "CutOutPage", "EditionDetailsChooser", "LensFlareChooser",
    "TextInputControl", "ShopPage", "ShopItemPopup", "CropPage", "FreeCrop", "ShapeCrop", "FlipRotate",
    "Perspective", "TiltShift", "CurvePage", "EnhanceFilter", "ClonePage", "Driftel", "ShapeMask", "MaskPage",
    "SquareFit", "BorderTool", "ResizeControl", "ExportControl", "ProfilePageNew", "FindFriendsPage",
    "InterestsPage", "FollowersFollowingPage", "SettingsPage", "NotificationSettings", "LanguageChangeControl",
    "AboutPage",
    "NotificationsPage", "PhotoBrowserPopup", "PhotoDetailsPopup", "SearchResultsPage", "HashtagPage",
    "saveAsControl", "CameraPopup", "ShopBundlePage", "UserStasheryPage", "ContestVotePage", "ContestDetailPage",
    "SkyDrivePage", "DropBoxImportPage", "FacebookExportPage", "AddPage", "StickerPage",
}
PANEL = "HomeChooserPanel"

# The editor's strip: each button's text-table key, the page it opens and,
# for a page type that shows one of several things, the key of the subject
# that page must show: stated apart from the button, so that a walk that
# presses the wrong button fails.
EDITOR_STRIP = [
    ("effects", "Effect", None),
    ("tool_auto_edit", "AutoEditPage", None),
    ("gen_color", "AdjustPage", "gen_color"),
    ("gen_light", "AdjustPage", "gen_light"),
    ("adjust_structure", "AdjustPage", "adjust_structure"),
    ("tool_face", "FaceTool", None),
    ("tool_cutout", "CutOutPage", None),
    ("gen_draw", "DrawPage", None),
    ("gen_stickers", "EditionDetailsChooser", "gen_stickers"),
    ("gen_frames", "EditionDetailsChooser", "gen_frames"),
    ("gen_lensFlare", "LensFlareChooser", None),
    ("gen_add_photo", "ChoosePicNew", None),
    ("gen_text", "TextInputControl", None),
    ("gen_shop", "ShopPage", None),
]
# The fake's own account, and the first of its followers.
OWN_PROFILE = ("ProfilePageNew", "@ann")
FOLLOWER_PROFILE = "@bob"
# The editor's Tools column.
EDITOR_TOOLS = [
    ("gen_crop", "CropPage"),
    ("gen_free_crop", "FreeCrop"),
    ("tool_shape_crop", "ShapeCrop"),
    ("tool_flip_rotate", "FlipRotate"),
    ("tool_perspective", "Perspective"),
    ("tool_tilt_shift", "TiltShift"),
    ("tool_curves", "CurvePage"),
    ("tool_enhance", "EnhanceFilter"),
    ("tool_clone", "ClonePage"),
    ("tool_motion", "Driftel"),
    ("tool_shape_mask", "ShapeMask"),
    ("gen_mask", "MaskPage"),
    ("square_fit", "SquareFit"),
    ("gen_border", "BorderTool"),
    ("tool_resize", "ResizeControl"),
]


def home_tabs(w):
    for key, page in (("social_my_network", "MyNetworkPage"), ("social_contests", "ContestsPage"),
                      ("gen_profile", "LoginPage"), ("gen_explore", "ActionableExplorePage")):
        w.press(w.text(key), roles=("radio button",), within="HomePage")
        w.wait_screens(["HomePage", page])
        w.step(f"home-{page}")


def open_panel(w):
    if PANEL not in w.screens():
        w.press(w.text("gen_create"), within="HomePage")
        w.wait_screens(HOME + [PANEL])


def close_panel(w):
    if PANEL in w.screens():
        w.press(w.text("gen_create"), within="HomePage")
        w.wait_screens(HOME)


def create_panel(w):
    close_panel(w)
    open_panel(w)
    w.step("create-panel")
    close_panel(w)
    w.step("create-panel-closed")


def choose_from_gallery(w, photos):
    """The photo chooser's source list, its gallery, the file dialog."""
    w.press(w.text("tooltip_select_photo_source"), within="ChoosePicNew")
    gallery = w.wait(w.text("button_choose_from_gallery"), roles=("list item",), within="ChoosePicNew")
    w.step("chooser-sources")
    w.press(gallery)
    w.file_dialog([w.photo(p) for p in photos])


def open_editor(w, photo):
    """Home, the create panel's Edit, the gallery and the file dialog with
    the photo, the editor."""
    w.wait_screens(HOME)
    open_panel(w)
    w.press(w.text("gen_edit"), within=PANEL)
    w.wait_screens(HOME + [PANEL, "ChoosePicNew"])
    choose_from_gallery(w, [photo])
    w.wait_screens(["Editor"])
    w.step("editor")


def draw(w, how):
    open_panel(w)
    w.visit("DrawOpenPopup", lambda: w.press(w.text("gen_draw"), within=PANEL), how, label="draw-choices")
    open_panel(w)
    w.press(w.text("gen_draw"), within=PANEL)
    w.wait_screen("DrawOpenPopup")
    w.press(w.text("gen_blank_canvas"), roles=("list item",), within="DrawOpenPopup")
    w.wait_screen("SizeControl")
    w.step("canvas-size")
    before = HOME + [PANEL]
    w.press(w.text("gen_ok"), within="SizeControl")
    w.wait_screens(["DrawPage"])
    w.step("draw-page")
    w.leave(how, "DrawPage", before, label="draw-page")
    # Drawing on a background: its canvas sizes and backgrounds, opened the
    # whole way from the home page (so that it opens again the same way).
    def draw_on_background():
        open_panel(w)
        w.press(w.text("gen_draw"), within=PANEL)
        w.wait_screen("DrawOpenPopup")
        w.press(w.text("gen_draw_on_background"), roles=("list item",), within="DrawOpenPopup")
    w.visit("DrawOnImagePage", draw_on_background, how, label="draw-on-background", back_to=before)


def collage(w, how):
    open_panel(w)
    w.press(w.text("gen_collage"), within=PANEL)
    w.wait(w.text("collage_grid_text"), within=PANEL)
    w.step("collage-choices")
    w.press(w.text("collage_grid_text"), within=PANEL)
    w.wait_screens(HOME + [PANEL, "ChoosePicNew"])
    w.step("collage-chooser")
    photos = ["coffee.png", "brick.png", "grass.png", "gravel.png"]
    choose_from_gallery(w, photos)
    # The chosen photos' row fills one by one; the templates below it follow.
    w.wait_for("the four photos chosen", lambda nodes: len(w.items(nodes, "ChoosePicNew", -2)) == len(photos))
    template = w.wait_for("a collage template", lambda nodes: first_item_inside(w, nodes, "ChoosePicNew", -1))
    w.step("collage-photos")
    w.press(template)
    w.wait_screens(["CollageEditor"])
    w.step("collage-editor")
    # Leaving a collage not kept asks first.
    w.go_back(how)
    w.wait_screens(["CollageEditor", "ConfirmActionPopup"])
    w.step("collage-discard-question")
    w.press(w.text("gen_discard"), within="ConfirmActionPopup")
    w.wait_screens(HOME + [PANEL])
    w.step("collage-editor-left")
    # The panel stays on its collage kinds: its Back returns to the first.
    w.press(w.text("gen_back"), within=PANEL)
    w.wait(w.text("gen_edit"), within=PANEL)
    w.step("create-panel-back")


def first_item_inside(w, nodes, screen, which):
    """The first item of a list of the screen that lies wholly inside the
    list (the list scrolls sideways)."""
    items = w.items(nodes, screen, which)
    lists = [n for n in nodes if n.role == "list" and screen in n.path]
    if not items:
        return None
    left, _, width, _ = lists[which].extents()
    for node in items:
        x, _, item_width, _ = node.extents()
        if item_width > 0 and x >= left and x + item_width <= left + width:
            return node
    return None


def editor(w, how):
    open_panel(w)
    w.press(w.text("gen_edit"), within=PANEL)
    w.wait_screens(HOME + [PANEL, "ChoosePicNew"])
    w.step("photo-chooser")
    # The chooser's camera tile: on a machine without a camera its popup
    # says so.
    w.visit("CameraPopup", lambda: w.press(w.text("gen_camera"), roles=("list item",), within="ChoosePicNew"), how,
            label="camera")
    choose_from_gallery(w, ["coffee.png"])
    w.wait_screens(["Editor"])
    w.step("editor")
    for key, page, subject in EDITOR_STRIP:
        inside = shop_inside(w, how) if page == "ShopPage" else None
        w.visit(page, lambda: w.press(w.text(key), within="Editor"), how, label=f"editor-{key}", inside=inside,
                subject=w.text(subject) if subject else None)
    laid_items(w, how)
    free_crop_sign_in(w, how)

    def share_inside():
        w.visit("saveAsControl", lambda: w.press(w.text("gen_save"), within="ExportControl"), how, label="save-as")
        cloud_pages(w, how)
    w.visit("ExportControl", lambda: w.press(w.text("gen_export"), within="Editor"), how, label="share",
            inside=share_inside)
    for key, page in EDITOR_TOOLS:
        def open_tool():
            w.press(w.text("tools"), within="Editor")
            w.press(w.text(key), within="Editor")
        w.visit(page, open_tool, how, label=f"tool-{key}")
    # The free crop's cut, undone, can still be redone: leaving asks first.
    w.go_back(how)
    w.wait_screens(["Editor", "ConfirmActionPopup"])
    w.step(f"editor-discard-question-by-{how.replace('+', '-')}")
    w.press(w.text("gen_discard"), within="ConfirmActionPopup")
    try:
        w.wait_screens(HOME + [PANEL])
    except WalkFailure as failure:
        raise WalkFailure(f"Editor could not be left by {how}: {failure}") from None
    w.step(f"editor-left-by-{how.replace('+', '-')}")
    close_panel(w)


# The fake shop's sticker packages, none installed at the start: each pass
# installs the next.
PACKAGES = ["Neon glow", "Paper cut", "Retro film"]
packages_installed = []


def laid_items(w, how):
    """What the editor's strip reaches past its first page: a maker's
    sticker list (StickerPage) from the sticker chooser; a package not
    installed, its Install and the Cancel shown while it downloads; a
    sticker of it picked ("Add (1)"), the add page (AddPage) it opens on the
    photo and that page's own add panel (Text, Stickers, Photo, Lens Flare),
    left by its question's Discard; the face tool's Face Fix, whose brush
    shows the mask's Clear."""
    chooser = "EditionDetailsChooser"
    w.press(w.text("gen_stickers"), within="Editor")
    w.wait_screens([chooser])
    w.step("stickers-chooser")

    def maker_stickers():
        w.wait_for("a sticker of the maker", lambda nodes: (w.items(nodes, "StickerPage") or [None])[0])
        w.step("maker-stickers-listed")
    w.visit("StickerPage", lambda: w.press("maker1", within=chooser), how, label="maker-stickers",
            inside=maker_stickers)
    package = next(p for p in PACKAGES if p not in packages_installed)
    w.press(package, roles=("list item",), within=chooser)
    install = w.wait(w.text("gen_install"), within=chooser)
    w.step("package-not-installed")
    w.press(install)
    packages_installed.append(package)
    # Installed, the package shows its stickers: the last list of the page.
    sticker = w.wait_for("a sticker of the package installed",
                         lambda nodes: None if w._matches(nodes, w.text("gen_install"), ("push button",), chooser)
                         else (w.items(nodes, chooser, -1) or [None])[0])
    w.step("package-installed")
    w.press(sticker)
    add = w.wait(w.text("btn_add_tag") + " (1)", within=chooser)
    w.step("sticker-picked")
    w.press(add)
    w.wait_screens(["AddPage"])
    w.step("add-page")
    w.press(w.text("btn_add_people"), within="AddPage")
    w.wait(w.text("gen_lensFlare"), within="AddPage")
    w.step("add-page-panel")
    w.go_back(how)
    w.wait_screens(["AddPage", "ConfirmActionPopup"])
    w.press(w.text("gen_discard"), within="ConfirmActionPopup")
    w.wait_screens(["Editor"])
    w.step(f"add-page-left-by-{how.replace('+', '-')}")

    # Face Fix chosen: its brush shows the mask's Clear at once (taking input
    # once there is a stroke to clear). The effects take input once the
    # photo is open, which Done shows. The first back puts the brush away;
    # the next asks whether to discard the effect chosen.
    w.press(w.text("tool_face"), within="Editor")
    w.wait_screens(["FaceTool"])
    w.wait(w.text("gen_done"), within="FaceTool")
    # The face effects' names are fixed English texts in every language
    # (texts/FixedTexts.txt), so this one is named as it stands.
    w.press("Face Fix", roles=("list item",), within="FaceTool")
    w.wait_for("the brush's Clear", lambda nodes: w._matches(nodes, w.text("gen_clear"), ("push button",), "FaceTool"))
    w.step("face-fix-brush")
    w.go_back(how)
    w.wait_for("the brush put away",
               lambda nodes: not w._matches(nodes, w.text("gen_clear"), ("push button",), "FaceTool"))
    w.go_back(how)
    w.wait_screens(["FaceTool", "ConfirmActionPopup"])
    w.press(w.text("gen_discard"), within="ConfirmActionPopup")
    w.wait_screens(["Editor"])
    w.step(f"face-fix-left-by-{how.replace('+', '-')}")


def cloud_pages(w, how):
    """The Share popup's cloud services with the accounts linked (the drive's
    secret service holds their tokens), over the fake's stand-ins: each
    page lists the service's top folder to upload into."""
    for service, page, folder in (("OneDrive", "SkyDrivePage", "Camera roll"),
                                  ("Dropbox", "DropBoxImportPage", "Holidays")):
        def listed(page=page, folder=folder):
            w.wait(folder, roles=None, within=page)
            w.step(f"share-{page}-listed")
        w.visit(page, lambda service=service: w.press(service, within="ExportControl"), how, label=f"share-{page}",
                inside=listed)

    # Facebook's page, with the account linked, offers the photo with a
    # caption to post (posting is left out: it would leave the editor).
    def post_form():
        w.wait(w.text("say_something"), roles=None, within="FacebookExportPage")
        w.wait(w.text("post"), within="FacebookExportPage")
        w.step("share-FacebookExportPage-form")
    w.visit("FacebookExportPage", lambda: w.press(w.text("gen_facebook"), within="ExportControl"), how,
            label="share-FacebookExportPage", inside=post_form)


def free_crop_sign_in(w, how):
    """Free crop's outline drawn in strokes across the photo; its Done asks a
    signed-out user to sign in first."""
    w.press(w.text("tools"), within="Editor")
    w.press(w.text("gen_free_crop"), within="Editor")
    w.wait_screens(["FreeCrop"])
    photo = w.wait(w.text("gen_photo"), roles=None, within="FreeCrop")
    for height in (0.2, 0.3, 0.4, 0.5, 0.6, 0.7):
        w.drag(photo, (0.3, height), (0.7, height))
    w.step("free-crop-outline")
    w.press(w.text("gen_done"), within="FreeCrop")
    # The sign-in covers the editor: a screen reader is offered it alone.
    w.wait_screens(["LoginPage"])
    w.step("free-crop-sign-in")
    # Leaving the sign-in leaves the tool with it; the editor has the cut all
    # the same (only the sticker upload waits for an account).
    w.leave(how, "LoginPage", ["Editor"], label="free-crop-sign-in")
    # Undo gives the whole photo back, so the tool pages walked after this
    # show it and not the strokes' cut.
    w.press(w.text("gen_undo"), within="Editor")
    w.wait(w.text("gen_redo"), within="Editor")
    w.step("free-crop-undone")


def shop_inside(w, how):
    """The shop's tabs, an item's popup and a search, from its home."""
    def inside():
        for key in ("gen_new", "shop_free", "shop_tab_popular"):
            w.press(w.text(key), roles=("check box",), within="ShopPage")
            w.wait(w.text(key), roles=("check box",), within="ShopPage")
            w.step(f"shop-{key}")
            if key == "shop_free":
                # The FREE tab's bundles: the fake's first is "Starter".
                w.visit("ShopBundlePage", lambda: w.press("Starter", within="ShopPage"), how, label="shop-bundle")
        # A search: its results open under the field, with a Close.
        w.press(w.text("gen_search"), roles=("text",), within="ShopPage")
        w.type("neon")
        close = w.wait(w.text("gen_close"), within="ShopPage")
        w.step("shop-search")
        w.press(close)
        w.wait_absent(w.text("gen_close"), within="ShopPage")
        # An item's card is named by its title, kind and price ("… FREE").
        def card():
            return w.wait_for("a shop item", lambda nodes: next(
                (n for n in nodes if n.role == "push button" and "ShopPage" in n.path
                 and n.name.endswith(" " + w.text("shop_free"))), None))
        w.visit("ShopItemPopup", lambda: w.press(card()), how, label="shop-item")
    return inside


def sign_in(w):
    w.press(w.text("gen_profile"), roles=("radio button",), within="HomePage")
    w.wait_screens(["HomePage", "LoginPage"])
    w.press(w.text("profile_txt_login"), roles=("text",), within="LoginPage")
    w.type("ann")
    w.press(w.text("onboarding_pass"), roles=("password text",), within="LoginPage")
    w.type("s3cret pass")
    w.step("sign-in")
    w.press(w.text("btn_signin"), within="LoginPage")
    w.wait_screens(["HomePage", OWN_PROFILE])
    w.step("profile")


def signed_in(w, how, sections=("profile", "feed")):
    if "profile" in sections:
        signed_in_profile(w, how)
    if "feed" in sections:
        signed_in_feed(w, how)
    w.press(w.text("gen_explore"), roles=("radio button",), within="HomePage")
    w.wait_screens(HOME)


def signed_in_profile(w, how):
    """The own profile's pages: friends, followers, following, a collection,
    the settings."""
    profile = ["HomePage", OWN_PROFILE]
    w.press(w.text("gen_profile"), roles=("radio button",), within="HomePage")
    w.wait_screens(profile)
    # Find Friends asks ann, who has two interests, for a third first: its
    # picker covers the page, and leaving it with too few leaves the page.
    w.visit("InterestsPage", lambda: w.press(w.text("social_find_friends"), within="ProfilePageNew"), how,
            label="find-friends")
    # A follower's row opens that user's profile. (What a visit opens by is
    # found again each time it opens, as the every-action pass opens pages
    # again after an action left them.)
    def followers_inside():
        def row():
            return w.wait_for("a follower", lambda nodes: (w.items(nodes, "FollowersFollowingPage") or [None])[0])
        w.visit("ProfilePageNew", lambda: w.press(row()), how, label="other-profile", subject=FOLLOWER_PROFILE)
    # Each list is named by its title, stated apart from its button's key.
    for key, title in (("social_followers", "social_followers"), ("social_following", "social_following")):
        w.visit("FollowersFollowingPage", lambda: press_count(w, key, "ProfilePageNew"), how,
                label=f"profile-{key}", subject=w.text(title),
                inside=followers_inside if key == "social_followers" else None)
    # The Saved tab ("12 Saved", in the language's own order) lists the
    # collections; one opens its page.
    press_shown(w, w.text("profile_saved_number"), w.text_pattern("profile_saved_number"), "ProfilePageNew",
                role="radio button")
    def collection():
        return w.wait_for("a collection", lambda nodes: (w.items(nodes, "ProfilePageNew") or [None])[0])
    collection()
    w.step("profile-saved")
    w.visit("UserStasheryPage", lambda: w.press(collection()), how, label="collection")

    def settings_entries():
        for key, view in (("gen_inapp_notification", "NotificationSettings"), ("gen_language", "LanguageChangeControl"),
                          ("pref_about", "AboutPage")):
            w.press(w.text(key), roles=("list item",), within="SettingsPage")
            w.wait_screen(view)
            w.step(f"settings-{view}")
    w.visit("SettingsPage", lambda: w.press(w.text("button_settings"), within="HomePage"), how, label="settings",
            inside=settings_entries)


def signed_in_feed(w, how):
    """The feed, its notifications, a photo and its details, the contests."""
    feed = ["HomePage", "MyNetworkPage"]
    w.press(w.text("social_my_network"), roles=("radio button",), within="HomePage")
    w.wait_screens(feed)
    w.step("feed")
    w.visit("NotificationsPage", lambda: w.press(w.text("gen_notification"), within="MyNetworkPage"), how,
            label="notifications")

    def browser_inside():
        w.visit("PhotoDetailsPopup", lambda: w.press(w.text("gen_comments"), within="PhotoBrowserPopup", prefix=True),
                how, label="photo-details")
    # The feed's first row holds its sticker cards: the first photo is the
    # first item a user can choose.
    def photo():
        return w.wait_for("a photo of the feed",
                          lambda nodes: (w.items(nodes, "MyNetworkPage", choosable=True) or [None])[0])
    w.visit("PhotoBrowserPopup", lambda: w.press(photo(), fy=0.3), how, label="photo-browser", inside=browser_inside)
    contests(w, how)


def contests(w, how):
    """The contests tab: the voting contest's page, a vote for its first
    entry and the contest's details; a contest accepting entries."""
    tab = ["HomePage", "ContestsPage"]
    w.press(w.text("social_contests"), roles=("radio button",), within="HomePage")
    w.wait_screens(tab)
    w.step("contests")

    def vote_inside():
        # The entry on top of the stack is the first the service has left
        # to vote on; the vote button takes input once the stack has it.
        left = entries_left("vote1")
        w.press(w.text("challenges_vote_for_submission"), within="ContestVotePage")
        w.wait_for("the vote kept by the service", lambda nodes: entries_left("vote1") == left[1:], timeout=10)
        w.step("contest-voted")
        w.visit("ContestDetailPage", lambda: w.press(w.text("challenges_view_details"), within="ContestVotePage"), how,
                label="contest-vote-details", subject="Golden hour 1")
    # The fake's contests: "Golden hour 1" is open for voting, "Reflections
    # 1" accepts entries. A contest's page is named by the contest.
    w.visit("ContestVotePage", lambda: press_contest(w, "Golden hour 1"), how, label="contest-vote",
            inside=vote_inside)
    w.visit("ContestDetailPage", lambda: press_contest(w, "Reflections 1"), how, label="contest-detail",
            subject="Reflections 1")


def press_contest(w, name):
    """A contest's tile is a button named by the contest; a voting one holds
    its photos' stack, which opens the photo, so the tile is pressed on its
    name under the stack. The tab's sections scroll: a tile below the
    first is brought up by the wheel first."""
    w.reveal(w.wait(name, roles=("push button",), within="ContestsPage"), "ContestsPage")
    w.press(name, roles=("label",), within="ContestsPage")


def entries_left(contest):
    """The ids of the contest's entries the fake service has left to vote on."""
    address = f"{os.environ['QUORBEL_API_BASE']}/contests/show/{contest}.json?state=voting"
    with urllib.request.urlopen(address, timeout=10) as answer:
        return [photo["id"] for photo in json.load(answer)["response"]]


def press_count(w, key, within):
    """A button that shows a count before its text ("2 Followers")."""
    text = w.text(key)
    press_shown(w, text, lambda name: name.endswith(" " + text), within)


def press_shown(w, what, shows, within, role="push button"):
    """The button of the role on the screen whose name shows(name)."""
    node = w.wait_for(what, lambda nodes: next(
        (n for n in nodes if n.role == role and within in n.path and shows(n.name)), None))
    w.press(node)


def search(w, how):
    """Explore's search, its Tags results and a hashtag's page."""
    def inside():
        w.press(w.text("gen_search"), roles=("text",), within="SearchResultsPage")
        w.type("sunset")
        w.key("Return")
        w.press(w.text("tags"), roles=("radio button",), within="SearchResultsPage")
        def tag():
            return w.wait_for("a tag found", lambda nodes: (w.items(nodes, "SearchResultsPage", -1) or [None])[0])
        tag()
        w.step("search-tags")
        # The tag's name heads its card.
        w.visit("HashtagPage", lambda: w.press(tag(), fy=0.1), how, label="hashtag")
    w.visit("SearchResultsPage", lambda: w.press(w.text("search_hint"), within="ActionableExplorePage"), how,
            label="search", inside=inside)


def walk_signed_out(w, how, sections=("home", "editor")):
    w.wait_screens(HOME)
    w.step(f"home-{how}")
    if "home" in sections:
        home_tabs(w)
        # Signed out, the bell asks to sign in first, on a sign-in page of its
        # own that covers the home: a screen reader is offered it alone.
        w.visit("LoginPage", lambda: w.press(w.text("gen_notification"), within="ActionableExplorePage"), how,
                label="sign-in-page", inside=lambda: w.wait_screens(["LoginPage"]))
        search(w, how)
        create_panel(w)
        draw(w, how)
        collage(w, how)
    if "editor" in sections:
        editor(w, how)


def sign_out(w):
    """The profile's menu signs out after asking: Cancel keeps ann signed in
    on her profile, OK signs her out to the tab's sign-in page."""
    profile = ["HomePage", OWN_PROFILE]
    w.press(w.text("gen_profile"), roles=("radio button",), within="HomePage")
    w.wait_screens(profile)
    for answer, after, label in (("gen_cancel", profile, "kept"), ("gen_ok", ["HomePage", "LoginPage"], "done")):
        w.press(w.text("gen_more"), within="ProfilePageNew")
        # Qt puts no popup menu in the application's accessibility tree (a
        # screen reader follows its focus instead): Logout, its last entry,
        # is chosen by the keys, which reach the menu as soon as the click
        # has opened it.
        w.key("Up")
        w.key("Return")
        w.wait_screens(profile + ["ConfirmActionPopup"])
        w.wait(w.text("gen_logout_confirm"), roles=("label",), within="ConfirmActionPopup")
        w.step("sign-out-question")
        w.press(w.text(answer), within="ConfirmActionPopup")
        w.wait_screens(after)
        w.step(f"sign-out-{label}")


# The parts of the road, each walked on a program of its own where a walk
# is run in parts: a half ("signed-out", "signed-in") or one of its
# sections ("signed-out-editor"). A signed-in section signs in first and
# out at its end.
ROAD_PARTS = {"signed-out": ("home", "editor"), "signed-in": ("profile", "feed")}


def road(w, passes, parts=("signed-out", "signed-in")):
    """The whole walk, each pass leaving its pages its own way: every page
    signed out, then signed in as ann, then signed out by the profile's
    menu (parts names the halves or sections to walk)."""
    def sections(half):
        return tuple(section for section in ROAD_PARTS[half]
                     if half in parts or f"{half}-{section}" in parts)
    unknown = set(parts) - set(ROAD_PARTS) - {f"{half}-{section}" for half, all_ in ROAD_PARTS.items()
                                              for section in all_}
    if unknown:
        raise WalkFailure(f"no such part of the road: {' '.join(sorted(unknown))}")
    if sections("signed-out"):
        for how in passes:
            walk_signed_out(w, how, sections("signed-out"))
    if sections("signed-in"):
        sign_in(w)
        for how in passes:
            signed_in(w, how, sections("signed-in"))
        sign_out(w)


def main():
    w = Walk(screens=SCREENS)
    # WALK_PASSES="arrow" walks one pass only (while writing a walk).
    passes = os.environ.get("WALK_PASSES", "").split() or [Walk.ARROW, Walk.ESCAPE, Walk.ALT_LEFT]
    try:
        road(w, passes)
        w.finish_shots()
    except WalkFailure as failure:
        print(f"walk: {failure}", file=sys.stderr)
        return 1
    # Every control a user presses or types into carries a name in the
    # user's language, for screen readers as for this walk.
    unnamed = w.unnamed_report()
    for line in unnamed:
        print(f"walk: a control without a name: {line}", file=sys.stderr)
    print(f"walk: {w.steps} steps in {w.elapsed():.0f} s")
    return 1 if unnamed else 0


if __name__ == "__main__":
    sys.exit(main())
