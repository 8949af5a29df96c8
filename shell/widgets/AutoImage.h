#pragma once

#include "core/files/WFile.h"
#include "core/imaging/ImageSource.h"
#include "shell/widgets/TypeParam.h"

#include <QObject>
#include <QString>

#include <memory>

namespace Quorbel {

// One entry of a preview list: a title, a path text, the picture file of the
// preview, the decoded picture the list shows, and the page that edits it.
// Each setter announces a change (PropertyChanged with the property's name)
// only when the value differs. Setting a different SourceFile starts decoding
// it; Source takes the picture of the latest file when its decoding ends
// (an older decoding that ends later is dropped). Used on the UI thread.
class AutoImage final : public QObject {
    Q_OBJECT

public:
    explicit AutoImage(QObject* parent = nullptr);

    const std::shared_ptr<Imaging::ImageSource>& Source() const { return source; }
    void SetSource(std::shared_ptr<Imaging::ImageSource> value);
    const QString& Title() const { return title; }
    void SetTitle(const QString& value);
    const QString& Path() const { return path; }
    void SetPath(const QString& value);
    const IO::WFile& SourceFile() const { return sourseFile; }
    void SetSourceFile(const IO::WFile& value);
    const TypeParam& PagesArray() const { return pagesArray; }
    void SetPagesArray(const TypeParam& value);

    // Starts decoding SourceFile and returns; a file that does not decode
    // leaves Source as it was and is logged.
    void SetSourse();

signals:
    void PropertyChanged(const QString& propertyName);

private:
    std::shared_ptr<Imaging::ImageSource> source;
    QString title;
    QString path;
    IO::WFile sourseFile;
    TypeParam pagesArray;
};

} // namespace Quorbel
