/*
 * Plays the database server for the tests on a thread of its own, one client after another. Socket
 * joins a client's packets into messages; serve turns logons and calls into requests and asks note
 * for a scripted answer. Without one, relay runs the request on the embedded database, and the
 * reply leaves through inPackets. The test's thread and the server's share the script, the
 * recorded requests and the last logon under one mutex, so an answer has to be scripted before its
 * request arrives.
 */
#include "server/Listener.h"

#include "platform/automation/errors.h"
#include "platform/data/EmbeddedBackend.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <poll.h>
#include <unistd.h>

namespace ostravel {

namespace {

constexpr qsizetype headerSize = 8;
constexpr qsizetype packetSize = 4096;
constexpr char lastPacket = 1;

/// Thrown to end a connection, from either side.
struct Closed {};

// The length in each header counts the header's own 8 bytes and is big-endian. A message of 5000
// bytes becomes one packet with 4088 bytes of body and one with 912, whose length field says 920
// and which alone is marked as last. An empty message gives no packet.
QByteArray inPackets(const QByteArray& message) {
    QByteArray packets;
    for (qsizetype start = 0; start < message.size(); start += packetSize - headerSize) {
        const QByteArray body = message.mid(start, packetSize - headerSize);
        QByteArray header(headerSize, 0);
        header[0] = tds::Response;
        header[1] = start + body.size() == message.size() ? lastPacket : 0;
        qToBigEndian<quint16>(headerSize + body.size(), header.data() + 2);
        packets += header + body;
    }
    return packets;
}

// A name with a space in it is run as a statement, one without as a procedure. The try around the
// whole body turns a database error into a reply, so the connection goes on.
tds::Reply relay(const tds::Request& request, Backend* database) try {
    static const QRegularExpression parameter(R"(@P\d+)");
    static const QHash<QString, void (Backend::*)()> steps{{"begin transaction", &Backend::begin},
                                                           {"commit transaction", &Backend::commit},
                                                           {"rollback transaction", &Backend::rollback}};
    if (!database || request.name.startsWith("set "))
        return {};
    if (steps.contains(request.name)) {
        (database->*steps[request.name])();
        return {};
    }
    if (request.name.contains(' '))
        return tds::Reply().rows(database->query(QString(request.name).replace(parameter, "?"), request.arguments));
    const Recordset rows = database->call(request.name, request.arguments);
    return rows.columns().isEmpty() ? tds::Reply().count(1) : tds::Reply().count(1).rows(rows);
} catch (const Error& error) {
    return tds::Reply().abort(describe(error));
}

} // namespace

/// Every wait on it ends when the listener stops.
class Listener::Socket {
public:
    Socket(const Listener& owner, int descriptor) : descriptor(descriptor), stopping(owner.stopping) {}
    // Once the delegated constructor has returned, the destructor runs even if this one throws, so
    // a failed bind still closes the descriptor.
    Socket(const Listener& owner, int kind, quint16 port) : Socket(owner, ::socket(AF_INET, kind | SOCK_CLOEXEC, 0)) {
        const int on = 1;
        setsockopt(descriptor, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        const sockaddr_in address{AF_INET, htons(port), {inet_addr(qPrintable(host()))}};
        if (bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            throw std::system_error(errno, std::generic_category(), "Cannot listen on port " + std::to_string(port));
    }
    ~Socket() { close(descriptor); }
    Socket(const Socket&) = delete;

    quint16 port() const {
        sockaddr_in address{};
        socklen_t size = sizeof address;
        getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &size);
        return ntohs(address.sin_port);
    }

    bool awaitInput() const {
        // Waits in steps of 20 ms, as one endless poll would not notice the flag. A connection
        // closed by the client also counts as input; recv then returns 0.
        for (pollfd waiting{descriptor, POLLIN}; !stopping;)
            if (poll(&waiting, 1, 20) > 0)
                return true;
        return false;
    }

    QByteArray read(qsizetype size) const {
        QByteArray bytes(size, 0);
        for (qsizetype have = 0, got = 0; have < size; have += got)
            if (!awaitInput() || (got = recv(descriptor, bytes.data() + have, size - have, 0)) <= 0)
                throw Closed();
        return bytes;
    }

    std::pair<tds::MessageType, QByteArray> readMessage() const {
        for (QByteArray message;;) {
            const QByteArray header = read(headerSize);
            message += read(qFromBigEndian<quint16>(header.data() + 2) - headerSize);
            if (header[1] & lastPacket)
                return {tds::MessageType(header[0]), message};
        }
    }

    void write(const QByteArray& bytes) const { send(descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

    const int descriptor;

private:
    const std::atomic<bool>& stopping;
};

QString Listener::host() {
    const int id = getpid();
    return QString("127.%1.%2.%3").arg(1 + (id >> 16)).arg(id >> 8 & 255).arg(id & 255);
}

Listener::Listener(QString databaseFile, quint16 port)
    : databaseFile(std::move(databaseFile)), socket(std::make_unique<Socket>(*this, SOCK_STREAM, port)) {
    ::listen(socket->descriptor, 4);
    server = std::jthread(&Listener::listen, this);
}

Listener::~Listener() {
    // Has to happen before the members go. The threads are declared last, so they are joined
    // first, while the socket, mutex and script they use still exist; without the flag those joins
    // could wait forever.
    stopping = true;
}

QString Listener::address() const {
    return host() + ',' + QString::number(socket->port());
}

void Listener::announceAs(const QString& instance) {
    constexpr quint16 browserPort = 1434;
    const QByteArray entry = QString("ServerName;LAB;InstanceName;%1;IsClustered;No;Version;15.0.2000.5;tcp;%2;;")
                                 .arg(instance)
                                 .arg(socket->port())
                                 .toLatin1();
    // The entry's length takes two bytes, low byte first. The high one is fixed at zero, so an
    // entry may have at most 255 bytes.
    const QByteArray reply = QByteArray("\x05") + char(entry.size()) + '\0' + entry;
    // The socket is bound on the caller's thread, so a failure reaches the caller and the port is
    // open once this returns. The thread answers a single question, whatever it holds, and ends.
    browser = std::jthread([reply, service = std::make_unique<Socket>(*this, SOCK_DGRAM, browserPort)] {
        if (!service->awaitInput())
            return;
        sockaddr client{};
        socklen_t size = sizeof client;
        char question[64];
        recvfrom(service->descriptor, question, sizeof question, 0, &client, &size);
        sendto(service->descriptor, reply.data(), reply.size(), 0, &client, size);
    });
}

void Listener::answer(const QString& part, Answer answer) {
    const std::lock_guard lock(mutex);
    script.emplace_back(part, std::move(answer));
}

QList<tds::Request> Listener::takeRequests() {
    const std::lock_guard lock(mutex);
    return std::exchange(requests, {});
}

QStringList Listener::takeNames() {
    QStringList names;
    for (const tds::Request& request : takeRequests())
        names << request.name;
    return names;
}

DataSource Listener::lastLogon() {
    const std::lock_guard lock(mutex);
    return logon;
}

// Returns nothing if the request is to be relayed. Only the front of the script is compared, so an
// answer for "Second" holds back those behind it until a name containing "Second" has come.
std::optional<Listener::Answer> Listener::note(const tds::Request& request) {
    const std::lock_guard lock(mutex);
    if (!request.name.startsWith("set "))
        requests << request;
    if (script.empty() || !request.name.contains(script.front().first))
        return std::nullopt;
    const Answer answer = script.front().second;
    script.pop_front();
    return answer;
}

void Listener::listen() {
    while (socket->awaitInput()) {
        try {
            serve(Socket(*this, accept4(socket->descriptor, nullptr, nullptr, SOCK_CLOEXEC)));
        } catch (const Closed&) {
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
        }
    }
}

void Listener::serve(const Socket& client) {
    const auto database = databaseFile.isEmpty() ? nullptr : std::make_unique<EmbeddedBackend>(databaseFile);
    for (;;) {
        const auto [type, message] = client.readMessage();
        // Answered before note is reached, so these are not recorded and use up no scripted
        // answer.
        if (type == tds::PreLogin || type == tds::Attention) {
            client.write(inPackets(type == tds::PreLogin ? tds::preLoginReply() : tds::attentionReply()));
            continue;
        }
        if (type == tds::Login) {
            // Has to be released before note and lastLogon lock the same mutex, which is not
            // recursive.
            const std::lock_guard lock(mutex);
            logon = tds::readLogin(message);
        }
        const tds::Request request = type == tds::Login ? tds::Request{"logon"} : tds::readRequest(type, message);
        std::optional<Answer> answer = note(request);
        if (!answer)
            answer = type == tds::Login ? tds::Reply().loggedOn(lastLogon().database) : relay(request, database.get());

        if (const auto* reply = std::get_if<tds::Reply>(&*answer)) {
            client.write(inPackets(reply->bytes(request.isRemoteCall)));
        } else if (const auto* broken = std::get_if<BreakOff>(&*answer)) {
            const QByteArray packets = inPackets(broken->reply.bytes(request.isRemoteCall));
            return client.write(packets.first(packets.size() / 2));
        } else if (std::get<Fault>(*answer) == HangUp) {
            // Silence does not end up here: the loop reads on, so the connection stays open and
            // the client can still cancel its call.
            return;
        }
    }
}

} // namespace ostravel
