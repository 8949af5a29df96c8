#pragma once

#include <QHashFunctions>
#include <QString>

#include <any>
#include <cstddef>

namespace Quorbel::IO {

// A handle on a named mailbox of PipeManager. The name is the pipe's whole
// identity: two handles with one name address the same queue, and a handle
// holds nothing else.
class PipeBase {
public:
    virtual ~PipeBase() = default;

    const QString& Name() const { return m_name; }

    bool IsEmpty() const;
    bool Any() const { return !IsEmpty(); }
    // Drops every value queued under the name; waiting readers stay.
    void Clear() const;

    // Equality is by name, exact and case-sensitive.
    bool Equals(const PipeBase& other) const { return m_name == other.m_name; }
    friend bool operator==(const PipeBase& a, const PipeBase& b) { return a.Equals(b); }
    // The hash of the name; 0 for a null name.
    std::size_t GetHashCode() const { return m_name.isNull() ? 0 : qHash(m_name); }

    virtual QString ToString() const = 0;

protected:
    explicit PipeBase(QString name) : m_name(std::move(name)) {}
    // Names the pipe and writes obj into it.
    PipeBase(QString name, std::any obj);
    PipeBase(const PipeBase&) = default;
    PipeBase& operator=(const PipeBase&) = default;

    void WriteObject(std::any obj) const;
    std::any ReadObject() const;

private:
    QString m_name;
};

inline std::size_t qHash(const PipeBase& pipe, std::size_t seed = 0) { return pipe.GetHashCode() ^ seed; }

} // namespace Quorbel::IO
