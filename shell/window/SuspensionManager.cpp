/*
 * Holds one process-wide map from session key to frame dictionary, plus a list of guarded frame
 * pointers, and carries the map to and from an XML file. Save() pulls each live frame's history
 * into the map before writing; Restore() fills the map first and then pushes histories into the
 * frames already registered. A frame registered later picks up its history in RegisterFrame().
 * Save() drops keys without a live frame, so a Save() between Restore() and a frame's registration
 * loses that frame's restored entry.
 */
#include "shell/window/SuspensionManager.h"

#include "shell/window/CoreFrame.h"
#include "shell/window/SessionStateXml.h"

#include "core/files/StorageFolders.h"
#include "core/files/WholeFile.h"
#include "core/files/WriteFailures.h"
#include "platform/ui/NavigationState.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <stdexcept>

namespace Quorbel {

namespace {

const QString NavigationKey = QStringLiteral("Navigation");

// A restored parameter that names a file that is gone would make the page
// fail on it; the page gets no parameter instead.
void DropGoneFiles(QList<Platform::PageStackEntry>& entries)
{
    // Only the parameter is cleared; the entry stays in its stack, so the depths that page states
    // are keyed by do not shift.
    for (auto& entry : entries) {
        if (entry.Parameter.typeId() != QMetaType::QString)
            continue;
        const QString text = entry.Parameter.toString();
        // Relative names and ordinary text pass untouched: "42" is kept, while "/tmp/a.png" is
        // cleared once that file is gone.
        if (QDir::isAbsolutePath(text) && !QFileInfo::exists(text))
            entry.Parameter = QVariant();
    }
}

QString WithoutGoneFiles(const QString& navigation)
{
    Platform::NavigationState state = Platform::NavigationState::Parse(navigation);
    DropGoneFiles(state.BackStack);
    DropGoneFiles(state.ForwardStack);
    if (state.Current) {
        // The current page is a single optional entry, so it goes through a list of one to share
        // the same check, and is then copied back.
        QList<Platform::PageStackEntry> current{*state.Current};
        DropGoneFiles(current);
        state.Current = current.front();
    }
    return state.Serialize();
}

// Gathers strings at any depth; object keys, numbers, booleans and nulls add nothing. {"a": ["x",
// 1]} yields just "x".
void CollectJsonTexts(const QJsonValue& value, QSet<QString>& texts)
{
    if (value.isString()) {
        texts.insert(value.toString());
    } else if (value.isArray()) {
        for (const QJsonValue& item : value.toArray())
            CollectJsonTexts(item, texts);
    } else if (value.isObject()) {
        for (const QJsonValue& item : value.toObject())
            CollectJsonTexts(item, texts);
    }
}

// Descends into nested dictionaries by value, not by key. A string is added whole first, and if it
// parses as JSON the strings inside it are added as well.
void CollectTexts(const QVariant& value, QSet<QString>& texts)
{
    if (value.typeId() == QMetaType::QVariantMap) {
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            CollectTexts(it.value(), texts);
        return;
    }
    if (value.typeId() != QMetaType::QString)
        return;
    const QString text = value.toString();
    texts.insert(text);
    // A frame's history is a JSON text of its own; its parameters count too.
    if (const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8()); !document.isNull())
        CollectJsonTexts(document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array()), texts);
}

} // namespace

// Reads the file directly and leaves SessionState() and the frames untouched, so it can run before
// or after Restore().
QSet<QString> SuspensionManager::SavedTexts()
{
    QSet<QString> texts;
    QFile file(SessionStateFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return texts;
    try {
        CollectTexts(SessionStateXml::Read(file.read(SessionStateXml::MaxBytes + 1)), texts);
    } catch (const SessionStateXmlError&) {
        // Nothing the next start could restore.
        texts.clear();
    }
    return texts;
}

QMap<QString, QVariantMap>& SuspensionManager::SessionState()
{
    // SessionStateForFrame() hands out references into this map; they die when UnregisterFrame(),
    // Save() or Restore() removes the entry.
    static QMap<QString, QVariantMap> state;
    return state;
}

QList<QPointer<CoreFrame>>& SuspensionManager::RegisteredFrames()
{
    // A destroyed frame turns into a null pointer here and stays listed until Save() or
    // UnregisterFrame() sweeps it out, so loops must expect nulls.
    static QList<QPointer<CoreFrame>> frames;
    return frames;
}

QString SuspensionManager::SessionStateFilePath()
{
    return QDir(IO::StorageFolders::LocalFolder().Path()).filePath(QString::fromLatin1(SessionStateFileName));
}

QString SuspensionManager::KeepUnreadableFileAside()
{
    const QString path = SessionStateFilePath();
    if (!QFileInfo::exists(path))
        return {};
    const QFileInfo info(path);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = info.dir().filePath(QStringLiteral("%1.unreadable-%2.xml").arg(info.completeBaseName(), stamp));
    // The stamp is only precise to the second, so a taken name gets a counter: first "-2" after
    // the stamp, then "-3", until one is free.
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = info.dir().filePath(
            QStringLiteral("%1.unreadable-%2-%3.xml").arg(info.completeBaseName(), stamp).arg(n));
    if (!QFile::rename(path, aside))
        return {};
    return QFileInfo(aside).fileName();
}

void SuspensionManager::RegisterFrame(CoreFrame* frame, const QString& sessionStateKey)
{
    if (frame->m_sessionStateKey)
        throw std::logic_error("Frames can only be registered to one session state key");
    // A frame that looked up its state while unregistered was given its private dictionary; a key
    // given now would leave what it stored there behind.
    if (frame->m_sessionStateLookedUp)
        throw std::logic_error(
            "Frames must be either be registered before accessing frame session state, or not registered at all");
    // The key must be set before the restore below, which finds the frame's dictionary through it.
    frame->m_sessionStateKey = sessionStateKey;
    RegisteredFrames().append(frame);
    RestoreFrameNavigationState(frame);
}

void SuspensionManager::UnregisterFrame(CoreFrame* frame)
{
    if (!frame->m_sessionStateKey)
        throw std::invalid_argument("frame: the frame was never registered");
    // The key is needed here, so it is reset last. The looked-up flag is not reset, and
    // RegisterFrame() refuses the frame while it is set.
    SessionState().remove(*frame->m_sessionStateKey);
    RegisteredFrames().removeIf([frame](const QPointer<CoreFrame>& f) { return !f || f == frame; });
    frame->m_sessionStateKey.reset();
}

QVariantMap& SuspensionManager::SessionStateForFrame(CoreFrame* frame)
{
    frame->m_sessionStateLookedUp = true;
    // Indexing inserts an empty dictionary for a key not seen before, so even a lookup made for
    // restoring creates the entry.
    if (frame->m_sessionStateKey)
        return SessionState()[*frame->m_sessionStateKey];
    return frame->m_ownSessionState;
}

void SuspensionManager::RestoreFrameNavigationState(CoreFrame* frame)
{
    const QVariantMap& state = SessionStateForFrame(frame);
    const auto navigation = state.find(NavigationKey);
    if (navigation == state.end())
        return;
    frame->SetNavigationState(WithoutGoneFiles(navigation->toString()));
}

void SuspensionManager::SaveFrameNavigationState(CoreFrame* frame)
{
    SessionStateForFrame(frame).insert(NavigationKey, frame->GetNavigationState());
}

void SuspensionManager::Save()
{
    try {
        auto& frames = RegisteredFrames();
        // Has to come before the loop, which dereferences every pointer left in the list.
        frames.removeIf([](const QPointer<CoreFrame>& f) { return f.isNull(); });
        QSet<QString> liveKeys;
        for (const auto& frame : frames) {
            SaveFrameNavigationState(frame);
            liveKeys.insert(*frame->m_sessionStateKey);
        }
        auto& state = SessionState();
        // With "Main" and "Old" in the map and only "Main" registered, "Old" goes; the page states
        // under "Main" stay beside its fresh history.
        state.removeIf([&](const auto& entry) { return !liveKeys.contains(entry.key()); });

        QVariantMap root;
        for (auto it = state.cbegin(); it != state.cend(); ++it)
            root.insert(it.key(), it.value());
        const QByteArray bytes = SessionStateXml::Write(root);

        QDir().mkpath(IO::StorageFolders::LocalFolder().Path());
        // Whole or not at all: a cut file in its place would lose the last
        // session that was written whole.
        const IO::WriteOutcome written = IO::WholeFile::Write(SessionStateFilePath(), bytes);
        IO::WriteFailures::Instance().Report(written);
        if (!written.Ok())
            throw std::runtime_error(("cannot write the session state: " + written.reason).toStdString());
    } catch (...) {
        // Callers see one exception type whatever failed, with the cause inside. The map keeps the
        // updates made above even when the write fails.
        throw SuspensionManagerException(std::current_exception());
    }
}

void SuspensionManager::Restore()
{
    auto& state = SessionState();
    // Cleared before the file is opened, so a missing file, which also counts as a failure, leaves
    // no old state behind.
    state.clear();
    try {
        QFile file(SessionStateFilePath());
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error(("cannot read the session state: " + file.errorString()).toStdString());
        // One byte past the bound is enough for the reader to refuse it.
        const QVariantMap root = SessionStateXml::Read(file.read(SessionStateXml::MaxBytes + 1));
        for (auto it = root.cbegin(); it != root.cend(); ++it) {
            // One entry of the wrong type refuses the whole file; the handler below then discards
            // the entries already copied.
            if (it.value().typeId() != QMetaType::QVariantMap)
                throw std::runtime_error("session state: a frame entry is not a dictionary");
            state.insert(it.key(), it.value().toMap());
        }
        for (const auto& frame : RegisteredFrames()) {
            if (!frame)
                continue;
            frame->m_sessionStateLookedUp = false;
            RestoreFrameNavigationState(frame);
        }
    } catch (...) {
        state.clear();
        throw SuspensionManagerException(std::current_exception());
    }
}

QCoro::Task<void> SuspensionManager::SaveAsync()
{
    // Runs without suspending; an exception is held in the task and reaches the caller when it is
    // awaited.
    Save();
    co_return;
}

QCoro::Task<void> SuspensionManager::RestoreAsync()
{
    Restore();
    co_return;
}

} // namespace Quorbel
