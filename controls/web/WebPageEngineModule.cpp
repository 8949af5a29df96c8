#include "controls/web/WebPageEngineModule.h"

#include "platform/activation/ActivationFactory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QOpenGLContext>
#include <QSurfaceFormat>

#include <dlfcn.h>

#include <memory>

// The application's shared context is set by QtGui itself only while the
// application object is built; these two, exported by QtGui, set it later.
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
Q_GUI_EXPORT QOpenGLContext* qt_gl_global_share_context();
QT_END_NAMESPACE

namespace Quorbel {

namespace {

struct Module {
    MakeWebPageEngine maker = nullptr;
    QString error;
};

std::unique_ptr<QOpenGLContext> sharedContext;

// Before the window system goes, at the application's end.
void DeleteSharedContext()
{
    if (qt_gl_global_share_context() == sharedContext.get())
        qt_gl_set_global_share_context(nullptr);
    sharedContext.reset();
}

// What the engine's library sets up when it is loaded before the application
// object: a context that every other one shares with, the engine's own and
// those the windows draw its pages with. (The application's attribute of the
// same name can only be set before the application object exists, where it
// would make the context at once; the engine reads the context itself.)
void ShareOpenGLContexts()
{
    if (qt_gl_global_share_context())
        return;
    sharedContext = std::make_unique<QOpenGLContext>();
    sharedContext->setFormat(QSurfaceFormat::defaultFormat());
    sharedContext->create();
    qt_gl_set_global_share_context(sharedContext.get());
    qAddPostRoutine(DeleteSharedContext);
}

Module Load()
{
    ShareOpenGLContexts();
    Module module;
    for (const QString& folder : Platform::EngineSearchPaths()) {
        const QString path = QDir(folder).filePath(QString::fromLatin1(WebPageEngineLibrary));
        if (!QFileInfo::exists(path))
            continue;
        // The library stays loaded for the life of the process: its views
        // and the engine's own threads run on its code.
        void* const library = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            module.error += QString::fromLocal8Bit(dlerror()) + QLatin1Char('\n');
            continue;
        }
        module.maker = reinterpret_cast<MakeWebPageEngine>(dlsym(library, MakeWebPageEngineSymbol));
        if (module.maker)
            return module;
        module.error += path + QStringLiteral(" has no ") + QLatin1String(MakeWebPageEngineSymbol) + QLatin1Char('\n');
    }
    module.error += QStringLiteral("%1 not found in %2")
                        .arg(QLatin1String(WebPageEngineLibrary),
                             Platform::EngineSearchPaths().join(QLatin1Char(':')));
    return module;
}

const Module& TheModule()
{
    static const Module module = Load();
    return module;
}

} // namespace

MakeWebPageEngine WebPageEngineModule::Maker()
{
    return TheModule().maker;
}

QString WebPageEngineModule::Error()
{
    return TheModule().error;
}

} // namespace Quorbel
