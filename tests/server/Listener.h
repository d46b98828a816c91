#pragma once

#include "server/tds.h"

#include <deque>
#include <mutex>
#include <thread>

namespace ostravel {

class Backend;

/// Stands in for a SQL Server on the loopback interface, for one client at a time. It relays what it is asked to an
/// embedded database, unless a test has scripted the answer. A connection that ends loses its open transaction.
class Listener {
public:
    enum Fault { HangUp, Silence };
    /// Sends the first half of a reply, then hangs up.
    struct BreakOff {
        tds::Reply reply;
    };
    using Answer = std::variant<tds::Reply, Fault, BreakOff>;

    /// An address in 127.0.0.0/8 that no other test process uses.
    static QString host();

    /// Without a database, whatever is not scripted succeeds and returns nothing. Port 0 is any that is free.
    explicit Listener(QString databaseFile = {}, quint16 port = 0);
    ~Listener();

    /// "host,port"
    QString address() const;
    /// Tells the next client that asks the host's browser service for an instance of this name to come here.
    void announceAs(const QString& instance);
    /// Answers the next request whose name holds `part`, once. A logon is the request "logon".
    /// Several answers are used in the order in which they were given.
    void answer(const QString& part, Answer answer);

    /// What has arrived since the last call of this, without the `set` statements that follow a logon.
    QList<tds::Request> takeRequests();
    /// The names of the same.
    QStringList takeNames();
    DataSource lastLogon();

private:
    class Socket;
    void listen();
    void serve(const Socket& client);
    std::optional<Answer> note(const tds::Request& request);

    const QString databaseFile;
    std::unique_ptr<Socket> socket;
    std::mutex mutex;
    std::deque<std::pair<QString, Answer>> script;
    QList<tds::Request> requests;
    DataSource logon;
    std::atomic<bool> stopping = false;
    std::jthread browser;
    std::jthread server;
};

} // namespace ostravel
