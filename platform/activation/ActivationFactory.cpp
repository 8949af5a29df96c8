#include "platform/activation/ActivationFactory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <dlfcn.h>

#include <mutex>

namespace Quorbel::Platform {

namespace {

constexpr ComponentLibrary kLibraries[] = {
    {"Filterwerk.EffectsWrapper", "libFilterwerk.so"},
    {"Maskwright.WrappCutOut", "libMaskwright.so"},
};

// HRESULT values the engines use for their two refusals.
constexpr int32_t kPointerRefused = static_cast<int32_t>(0x80004003u);
constexpr int32_t kBoundsRefused = static_cast<int32_t>(0x8000000Bu);

using GetFactoryFunction = int32_t (*)(const char*, void**);

QString ExecutableFolder()
{
    if (QCoreApplication::instance() != nullptr) {
        return QCoreApplication::applicationDirPath();
    }
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
}

void* LoadFactory(const QString& runtimeClassName)
{
    const ComponentLibrary* component = nullptr;
    for (const ComponentLibrary& entry : kLibraries) {
        if (runtimeClassName == QLatin1String(entry.runtimeClassName)) {
            component = &entry;
        }
    }
    if (component == nullptr) {
        throw ActivationException("No component serves the runtime class " + runtimeClassName.toStdString());
    }
    QString errors;
    for (const QString& folder : EngineSearchPaths()) {
        const QString path = QDir(folder).filePath(QString::fromLatin1(component->libraryFileName));
        if (!QFileInfo::exists(path)) {
            continue;
        }
        void* library = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            errors += QStringLiteral("; ") + QString::fromLocal8Bit(dlerror());
            continue;
        }
        auto getFactory = reinterpret_cast<GetFactoryFunction>(dlsym(library, "DllGetActivationFactory"));
        if (getFactory == nullptr) {
            errors += QStringLiteral("; ") + path + QStringLiteral(" exports no DllGetActivationFactory");
            dlclose(library);
            continue;
        }
        void* factory = nullptr;
        const int32_t result = getFactory(component->runtimeClassName, &factory);
        if (result != 0 || factory == nullptr) {
            errors += QStringLiteral("; ") + path + QStringLiteral(" refused activation with code ") +
                      QString::number(result);
            dlclose(library);
            continue;
        }
        // The library stays loaded while its factory is in use: for the life
        // of the process.
        return factory;
    }
    throw ActivationException("Cannot activate " + runtimeClassName.toStdString() + ": " +
                              component->libraryFileName + " not loaded from " +
                              EngineSearchPaths().join(QLatin1Char(':')).toStdString() + errors.toStdString());
}

}  // namespace

std::span<const ComponentLibrary> ComponentLibraries() { return kLibraries; }

QStringList EngineSearchPaths()
{
    QStringList folders;
    const QString fromEnvironment = qEnvironmentVariable("QUORBEL_ENGINE_PATH");
    for (const QString& folder : fromEnvironment.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        folders << folder;
    }
    const QString executable = ExecutableFolder();
    folders << executable << QDir::cleanPath(executable + QStringLiteral("/../lib"));
#ifdef QUORBEL_BUILD_LIB_DIR
    folders << QStringLiteral(QUORBEL_BUILD_LIB_DIR);
#endif
    folders.removeDuplicates();
    return folders;
}

void* GetActivationFactory(const QString& runtimeClassName)
{
    static std::mutex mutex;
    static QHash<QString, void*> factories;
    const std::lock_guard lock(mutex);
    if (void* factory = factories.value(runtimeClassName); factory != nullptr) {
        return factory;
    }
    void* factory = LoadFactory(runtimeClassName);
    factories.insert(runtimeClassName, factory);
    return factory;
}

int32_t ThrowIfRefused(int32_t code)
{
    if (code == kPointerRefused) {
        throw NullReferenceException("The engine refused a null array");
    }
    if (code == kBoundsRefused) {
        throw OutOfBoundsException("The engine refused an empty array");
    }
    return code;
}

}  // namespace Quorbel::Platform
