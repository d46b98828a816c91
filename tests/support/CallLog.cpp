/*
 * Wraps a database backend so that tests can see what was asked of it and make a chosen call fail.
 * A Recorder notes each call in the CallLog and then hands it to the wrapped backend; if note()
 * raises the injected error, the call does not get there. The reading methods pick procedures and
 * transactions out of the one list, telling queries from procedures by the spaces in their text.
 */
#include "support/CallLog.h"

#include "platform/automation/errors.h"

#include <QFile>

namespace ostravel {

namespace {

void noteForSyntaxCheck(const QString& sql) {
    // Works only if the variable names a file. Collapsing the white space keeps a query on one
    // line.
    QFile queries(qEnvironmentVariable("OSTRAVEL_QUERIES"));
    if (!queries.fileName().isEmpty() && queries.open(QIODevice::Append))
        queries.write(sql.simplified().toUtf8() + '\n');
}

} // namespace

// Holds a reference to the log, which must outlive the backend that record() returns.
class CallLog::Recorder : public Backend {
public:
    Recorder(CallLog& log, std::unique_ptr<Backend> backend) : log(log), backend(std::move(backend)) {}

    Recordset call(const QString& procedure, const QVariantList& arguments) override {
        log.note(procedure, arguments);
        return backend->call(procedure, arguments);
    }
    Recordset query(const QString& sql, const QVariantList& arguments) override {
        noteForSyntaxCheck(sql);
        log.note(sql, arguments);
        return backend->query(sql, arguments);
    }
    void begin() override {
        log.note("begin");
        backend->begin();
    }
    void commit() override {
        log.note("commit");
        backend->commit();
    }
    void rollback() override {
        // Goes around note(), so that the rollback after an injected failure neither runs
        // `beforeCall` nor fails itself.
        log.all.append({"rollback"});
        backend->rollback();
    }

private:
    CallLog& log;
    std::unique_ptr<Backend> backend;
};

std::unique_ptr<Backend> CallLog::record(std::unique_ptr<Backend> backend) {
    return std::make_unique<Recorder>(*this, std::move(backend));
}

void CallLog::note(const QString& name, const QVariantList& arguments) {
    // Refers into `all`, so `beforeCall` must not add to the list or clear it.
    Call& call = all.emplaceBack(Call{name});
    for (const QVariant& argument : arguments)
        call.arguments << (argument.isNull() ? "<null>" : argument.toString());
    if (beforeCall)
        beforeCall();
    if (fails && fails(call)) {
        // Cleared before the error is raised, so a retry of the same call goes through.
        fails = nullptr;
        fail(Error::DatabaseFailed, injectedError);
    }
}

QStringList CallLog::names() const {
    QStringList names;
    for (const Call& call : all)
        if (!call.name.contains(' '))
            names << call.name.section('.', -1);
    return names;
}

QStringList CallLog::lastTransaction() const {
    QStringList steps;
    const QStringList called = names();
    // Without a "begin" it starts at the end and gives an empty list. From begin, A, commit, B it
    // gives the first three.
    for (const QString& name : called.mid(called.contains("begin") ? called.lastIndexOf("begin") : called.size())) {
        steps << name;
        if (name == "commit" || name == "rollback")
            break;
    }
    return steps;
}

QList<QStringList> CallLog::to(const QString& procedure) const {
    QList<QStringList> arguments;
    for (const Call& call : all)
        if (('.' + call.name).endsWith('.' + procedure, Qt::CaseInsensitive) && !call.name.contains(' '))
            arguments << call.arguments;
    return arguments;
}

QStringList CallLog::last(const QString& procedure) const {
    const QList<QStringList> arguments = to(procedure);
    if (arguments.isEmpty())
        throw std::logic_error(procedure.toStdString() + " was not called");
    return arguments.last();
}

void CallLog::failAt(qsizetype index) {
    // The call is already in the list when this is asked, hence the 1. Clearing the log starts the
    // count again from 0.
    fails = [this, index](const Call&) { return all.size() - 1 == index; };
}

void CallLog::failNext(const QString& part) {
    // Shares `fails` with failAt, so the later of the two requests replaces the earlier.
    fails = [part](const Call& call) { return call.name.contains(part, Qt::CaseInsensitive); };
}

} // namespace ostravel
