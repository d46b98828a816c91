#pragma once

#include "platform/data/Backend.h"

#include <functional>

namespace ostravel {

struct Call {
    /// The procedure as it was named, the text of a query, or "begin", "commit" or "rollback".
    QString name;
    /// As text; NULL is "<null>".
    QStringList arguments;
};

/// What a connection was asked to do, and which call is to fail.
class CallLog {
public:
    static constexpr char injectedError[] = "The server went away";

    std::unique_ptr<Backend> record(std::unique_ptr<Backend> backend);

    void clear() { all.clear(); }
    /// The procedures, without their database, and the steps of transactions, in their order. Queries are left out.
    QStringList names() const;
    /// The same, from the last "begin" to its "commit" or "rollback".
    QStringList lastTransaction() const;
    /// The arguments of each call of a procedure. Case does not matter, and the database may be left out.
    QList<QStringList> to(const QString& procedure) const;
    /// The arguments of the last call of a procedure, which must have been called.
    QStringList last(const QString& procedure) const;

    /// Fails the call that will stand at this index of `all`, once. A rollback never fails.
    void failAt(qsizetype index);
    /// Fails the next call whose name holds `part`, once.
    void failNext(const QString& part);

    QList<Call> all;
    /// Runs before each call but a rollback, which is then the last of `all`.
    std::function<void()> beforeCall;

private:
    class Recorder;
    void note(const QString& name, const QVariantList& arguments = {});

    std::function<bool(const Call&)> fails;
};

} // namespace ostravel
