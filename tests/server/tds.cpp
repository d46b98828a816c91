/*
 * Reads the messages of a TDS client and builds the server's replies, without the packets that
 * carry them. A Reader walks through a message and throws when it ends too soon; readLogin and
 * readRequest use it to give a DataSource or a Request. For replies, small functions turn numbers
 * and text into little-endian bytes and join them into tokens. Reply collects tokens in `pending`
 * until endStatement closes them as a statement, and bytes() adds the closing tokens at the end,
 * because they depend on whether a batch or a remote call is answered.
 */
#include "server/tds.h"

#include <QtEndian>

namespace ostravel::tds {

namespace {

enum Token : quint8 {
    ReturnStatus = 0x79,
    Columns = 0x81,
    ErrorText = 0xAA,
    InfoText = 0xAB,
    LoginAck = 0xAD,
    Row = 0xD1,
    Change = 0xE3,
    Done = 0xFD,
    DoneProcedure = 0xFE,
    DoneInProcedure = 0xFF,
};
enum Status : quint16 { More = 0x01, Failed = 0x02, Counted = 0x10, Cancelled = 0x20 };
enum Type : quint8 { Int = 0x26, NText = 0x63, Float = 0x6D, VarBinary = 0xA5, VarChar = 0xA7, NVarChar = 0xE7 };
enum Setting : quint8 { Database = 1, Collation = 7 };

/// The length of a (max) type, and of a null in any other.
constexpr quint16 unlimited = 0xFFFF;
// The five bytes that follow a text type on the wire. Their number also tells how much to skip in
// an argument.
const QByteArray latin1Collation = QByteArray::fromHex("0904d00034");

// Takes the bytes in the order of the machine, which has to be little-endian like the protocol.
QString fromUtf16(const QByteArray& bytes) {
    return QString(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2);
}

// Keeps a reference to the message, which must therefore outlive the reader.
class Reader {
public:
    explicit Reader(const QByteArray& message, qsizetype position = 0) : message(message), position(position) {}

    bool atEnd() const { return position == message.size(); }

    QByteArray bytes(qsizetype count) {
        // Compares with what is left instead of adding to the position, so a huge count cannot
        // overflow. A position beyond the end throws too, even for no bytes.
        if (count > message.size() - position)
            throw std::runtime_error("The client's message is too short");
        return message.sliced(std::exchange(position, position + count), count);
    }

    template <class Number>
    Number number() {
        return qFromLittleEndian<Number>(bytes(sizeof(Number)).constData());
    }

    // The caller passes the size that stands for null in its type: 0 for numbers, -1 or 0xFFFF for
    // text.
    std::optional<QByteArray> sized(qsizetype size, qsizetype sizeOfNull) {
        return size == sizeOfNull ? std::nullopt : std::optional(bytes(size));
    }

    std::optional<QByteArray> chunked() {
        // The total length is used just to recognise null, since a client may leave it unknown.
        // The pieces tell their own sizes and end with one of size 0: 4, four bytes, 0 gives four
        // bytes.
        if (number<qint64>() == -1)
            return std::nullopt;
        QByteArray all;
        while (const quint32 size = number<quint32>())
            all += bytes(size);
        return all;
    }

private:
    const QByteArray& message;
    qsizetype position;
};

void readArgument(Reader& in, Request& request) {
    // The name's length counts UTF-16 units, so a name of three takes 2 * 3 + 1 = 7 bytes with the
    // flags.
    in.bytes(2 * in.number<quint8>() + 1); // Its name and flags.
    // Adds to both lists, so that a type and its argument share an index. A null becomes an
    // invalid QVariant, unlike empty text.
    const auto add = [&](const char* type, const std::optional<QByteArray>& value, auto decode) {
        request.types << type;
        request.arguments << (value ? QVariant(decode(*value)) : QVariant());
    };
    const auto unicode = [](const QByteArray& bytes) { return bytes.isEmpty() ? QString("") : fromUtf16(bytes); };

    switch (const auto type = in.number<quint8>()) {
    case Int:
        // Skips the largest size of the type. The next byte is the size that was sent, where 0
        // means null.
        in.bytes(1);
        return add("int", in.sized(in.number<quint8>(), 0), [](auto& bytes) { return Reader(bytes).number<qint32>(); });
    case Float:
        in.bytes(1);
        return add("float", in.sized(in.number<quint8>(), 0),
                   [](auto& bytes) { return Reader(bytes).number<double>(); });
    case NText:
        in.bytes(4 + latin1Collation.size());
        return add("ntext", in.sized(in.number<qint32>(), -1), unicode);
    case VarBinary:
    case VarChar:
    case NVarChar: {
        // The limit counts bytes, so 8000 allows 4000 characters of nvarchar. The value 0xFFFF
        // marks a (max) type, whose value comes in pieces.
        const auto limit = in.number<quint16>();
        // Binary types have no collation.
        in.bytes(type == VarBinary ? 0 : latin1Collation.size());
        const auto value = limit == unlimited ? in.chunked() : in.sized(in.number<quint16>(), unlimited);
        if (limit != unlimited && (limit == 0 || limit > 8000 || (value && value->size() > limit)))
            throw std::runtime_error("An argument has an invalid length");
        if (type == NVarChar)
            return add("nvarchar", value, unicode);
        return add(type == VarChar ? "varchar" : "varbinary", value,
                   [](auto& bytes) { return QString::fromLatin1(bytes); });
    }
    default:
        throw std::runtime_error("An argument has the unknown type " + std::to_string(type));
    }
}

Request readRemoteCall(Reader& in) {
    constexpr quint16 spExecuteSql = 10;
    Request request{.isRemoteCall = true};
    const auto nameLength = in.number<quint16>();
    // A length of 0xFFFF says that a number follows instead of a name; sp_executesql is the one
    // system procedure accepted here.
    if (nameLength != unlimited)
        request.name = fromUtf16(in.bytes(2 * nameLength));
    else if (const auto id = in.number<quint16>(); id != spExecuteSql)
        throw std::runtime_error("The client called the system procedure " + std::to_string(id));
    in.bytes(2); // Options.
    while (!in.atEnd())
        readArgument(in, request);

    if (nameLength == unlimited) {
        // A query and the declaration of its parameters come before their values.
        request.name = request.arguments.at(0).toString();
        // Both lists lose the same two entries and stay in step: a query sent with one value
        // arrives as three arguments and keeps one.
        request.arguments = request.arguments.mid(2);
        request.types = request.types.mid(2);
    }
    return request;
}

// type_identity_t prevents deduction, so the caller has to name the type and thereby the width on
// the wire.
template <class Number>
QByteArray number(std::type_identity_t<Number> value) {
    QByteArray bytes(sizeof value, 0);
    qToLittleEndian(value, bytes.data());
    return bytes;
}
constexpr auto u8 = number<quint8>;
constexpr auto u16 = number<quint16>;
constexpr auto u32 = number<quint32>;
constexpr auto u64 = number<quint64>;

QByteArray utf16(const QString& text) {
    return {reinterpret_cast<const char*>(text.utf16()), 2 * text.size()};
}

// The length is one byte that counts characters, so the text can have at most 255.
QByteArray shortText(const QString& text) {
    return u8(text.size()) + utf16(text);
}

// The length takes two bytes, which limits the body to 65535.
QByteArray token(Token kind, const QByteArray& body) {
    return u8(kind) + u16(body.size()) + body;
}

QByteArray message(Token kind, const QString& text) {
    const bool isError = kind == ErrorText;
    // 50000 and severity 16 are what raiserror gives for a text of one's own; a notice has 0 for
    // both.
    const QByteArray numberStateSeverity = u32(isError ? 50000 : 0) + u8(1) + u8(isError ? 16 : 0);
    return token(kind,
                 numberStateSeverity + u16(text.size()) + utf16(text) + shortText("LAB") + shortText("") + u32(1));
}

QByteArray done(Token kind, quint16 status, qint64 count = 0) {
    return u8(kind) + u16(status) + u16(0) + u64(count);
}

QByteArray column(const QString& name, const QByteArray& type) {
    constexpr quint16 nullable = 1;
    return u32(0) + u16(nullable) + type + shortText(name);
}

// Starts from Int and widens: 1, 2.5 and null give Float, a column of nulls stays Int, and one
// value of another type makes the whole column text.
Type typeHolding(const Recordset& rows, int column) {
    Type type = Int;
    for (const Record& row : rows) {
        const QVariant& value = row.all()[column];
        if (value.typeId() == QMetaType::Double)
            type = Float;
        else if (!value.isNull() && value.typeId() != QMetaType::LongLong)
            return NVarChar;
    }
    return type;
}

QByteArray cell(Type type, const QVariant& value) {
    // A null is a total length of -1 for nvarchar(max), and a size of 0 for the numbers.
    if (value.isNull())
        return type == NVarChar ? u64(-1) : u8(0);
    if (type != NVarChar)
        return u8(8) + (type == Int ? u64(value.toLongLong()) : number<double>(value.toDouble()));
    const QByteArray text = utf16(value.toString());
    // The total, one piece and the closing 0: "ab" gives 4, 4, its four bytes, 0. Empty text has
    // no piece, because a piece of size 0 would already be the end.
    return u64(text.size()) + (text.isEmpty() ? QByteArray() : u32(text.size()) + text) + u32(0);
}

} // namespace

DataSource readLogin(const QByteArray& message) {
    // Where the fixed part of the message keeps the pair of offset and length for each field.
    // Offsets count from the start of the message, lengths in characters.
    enum Place { User = 40, Password = 44, Server = 52, Catalog = 68 };
    const auto field = [&](Place place) {
        Reader entry(message, place);
        const auto offset = entry.number<quint16>();
        return Reader(message, offset).bytes(2 * entry.number<quint16>());
    };
    QByteArray password = field(Password);
    // The client swaps the halves of each byte and then applies XOR with 0xA5, so this goes
    // backwards: "a" is 0x61, was sent as 0xB3, becomes 0x16 and then 0x61 again.
    for (char& byte : password)
        byte = char(std::rotl(quint8(byte ^ 0xA5), 4));
    return {fromUtf16(field(Server)), fromUtf16(field(Catalog)), fromUtf16(field(User)), fromUtf16(password)};
}

Request readRequest(MessageType type, const QByteArray& message) {
    // The size of the headers includes its own four bytes, so it is also the offset at which the
    // request starts.
    const auto sizeOfHeaders = Reader(message).number<quint32>();
    Reader in(message, sizeOfHeaders);
    return type == Batch ? Request{fromUtf16(message.mid(sizeOfHeaders))} : readRemoteCall(in);
}

// Moves the collected tokens into the statement and leaves `pending` empty for the next one.
Reply& Reply::endStatement(quint16 status, qint64 count) {
    statements.append({std::exchange(pending, {}), status, count});
    return *this;
}

Reply& Reply::count(int rows) {
    return endStatement(Counted, rows);
}

Reply& Reply::rows(const Recordset& rows) {
    QList<Type> types;
    pending += u8(Columns) + u16(rows.columns().size());
    for (const QString& name : rows.columns()) {
        // The number of types found so far is the index of the column at hand. The types are
        // needed before the first row, as the descriptions of the columns go first.
        const Type type = types.emplaceBack(typeHolding(rows, types.size()));
        pending += column(name, u8(type) + (type == NVarChar ? u16(unlimited) + latin1Collation : u8(8)));
    }
    for (const Record& row : rows) {
        pending += u8(Row);
        for (qsizetype index = 0; index < types.size(); ++index)
            pending += cell(types[index], row.all()[index]);
    }
    return count(rows.size());
}

Reply& Reply::row(const QList<RawColumn>& columns) {
    // Kept aside until all columns are described. Each value must bring the length prefix that its
    // type needs.
    QByteArray values;
    pending += u8(Columns) + u16(columns.size());
    for (const RawColumn& each : columns) {
        pending += column(each.name, QByteArray::fromHex(each.type));
        values += QByteArray::fromHex(each.value);
    }
    pending += u8(Row) + values;
    return count(1);
}

Reply& Reply::notice(const QString& text) {
    pending += message(InfoText, text);
    return endStatement(0);
}

Reply& Reply::error(const QString& text) {
    pending += message(ErrorText, text);
    return endStatement(Failed);
}

Reply& Reply::abort(const QString& text) {
    // Takes back the last statement's tokens without its status and count, so its rows now come
    // before the error, and bytes() ends them with a failure.
    if (!statements.isEmpty())
        pending.prepend(statements.takeLast().tokens);
    pending += message(ErrorText, text);
    aborted = true;
    return *this;
}

Reply& Reply::loggedOn(const QString& database) {
    const QByteArray protocol = QByteArray::fromHex("01 74000004");
    const QByteArray version = QByteArray::fromHex("0f00 07d0");
    // Stays in `pending` rather than becoming a statement, so bytes() closes the logon with a
    // single token.
    pending += token(Change, u8(Database) + shortText(database) + shortText("master")) +
               token(Change, u8(Collation) + u8(latin1Collation.size()) + latin1Collation + u8(0)) +
               token(LoginAck, protocol + shortText("Microsoft SQL Server") + version);
    return *this;
}

QByteArray Reply::bytes(bool toRemoteCall) const {
    // In a batch the last statement's own token can end the reply. A remote call, an aborted reply
    // and one without statements need a separate token at the end.
    const bool endsWithStatement = !toRemoteCall && pending.isEmpty() && !statements.isEmpty();
    QByteArray all;
    for (const Statement& each : statements) {
        // Tells the client to read on. In a batch, count(1).count(2) gives the statuses 0x11 and
        // 0x10; in a remote call both are 0x11, as the return status and the procedure's end
        // follow.
        const quint16 more = endsWithStatement && &each == &statements.last() ? 0 : More;
        all += each.tokens + done(toRemoteCall ? DoneInProcedure : Done, each.status | more, each.count);
    }
    if (endsWithStatement)
        return all;
    all += pending;
    // An aborted procedure does not get as far as returning a status.
    if (toRemoteCall && !aborted)
        all += u8(ReturnStatus) + u32(0);
    return all + done(toRemoteCall ? DoneProcedure : Done, aborted ? Failed : 0);
}

QByteArray preLoginReply() {
    // The places of two options, then the options: the version, and that there is no encryption.
    return QByteArray::fromHex("00 000b 0006  01 0011 0001  ff   0f0007d00000  02");
}

QByteArray attentionReply() {
    return done(Done, Cancelled);
}

} // namespace ostravel::tds
