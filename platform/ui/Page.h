#pragma once

#include "platform/ui/NavigationEventArgs.h"

#include <QWidget>

namespace Quorbel::Platform {

class Frame;

// The base of every page a Frame shows. The frame creates the page from its
// registered type name, calls OnNavigatedTo once it is the frame's content,
// asks OnNavigatingFrom before leaving it (a page may cancel) and calls
// OnNavigatedFrom when it leaves; a page that was left is deleted, unless
// its frame keeps pages of its type (Frame::KeepPages).
class Page : public QWidget {
    Q_OBJECT

public:
    explicit Page(QWidget* parent = nullptr);

    // The frame whose content this page is, or null.
    Frame* get_Frame() const { return m_frame; }

    virtual void OnNavigatedTo(const NavigationEventArgs& e);
    virtual void OnNavigatingFrom(NavigatingCancelEventArgs& e);
    virtual void OnNavigatedFrom(const NavigationEventArgs& e);

    // What tells this page apart from another page of its type, in the
    // user's words: what it lists, whose it is, which of its kinds it shows
    // ("Followers", a contest's name, "@ann", "Light"). It is the page's
    // accessible name, what a screen reader says of it; a page without one
    // is named by what a user calls a page of its type ("Settings"), which
    // the frame gives it (ScreenNames). A subject the page sets wins over
    // its title's; an empty one gives the title's back. The page's type
    // name is its accessible description, never its name: the walks know
    // the page by it.
    void SetSubject(const QString& subject);
    QString Subject() const;

protected:
    // The page's title, its subject while it sets none of its own.
    void SetTitleSubject(const QString& title);

private:
    friend class Frame;
    void Describe();

    Frame* m_frame = nullptr;
    QString m_subject;
    QString m_titleSubject;
    QString m_typeScreenName;
};

} // namespace Quorbel::Platform
