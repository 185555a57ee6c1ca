#pragma once
// An in-memory stand-in for the shop service's REST backend. Tests start it in-process on a
// free loopback port, tell it how to fail, and assert on what it received.

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMetaType>
#include <QPair>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "demo_data.h"

namespace localbackend {

struct RecordedField {
    QString name;
    QByteArray value;
    QString filename;
    QString contentType;
    bool isFile = false;
};

struct RecordedRequest {
    QString method;                        // "GET", "POST"
    QString path;                          // as received, e.g. "/app/v1/toko"
    QByteArray rawQuery;                   // exactly as received after '?', not decoded
    QList<QPair<QString, QString>> query;  // decoded, in order; "+" is a space as PHP reads it
    // Names lower-cased. The HTTP library hands headers over sorted by name, so the order
    // received survives only among repeats of one name.
    QList<QPair<QByteArray, QByteArray>> headers;
    QList<RecordedField> fields;  // multipart form fields, in the order received
    QByteArray body;              // raw body, multipart included

    QString header(const QString& name) const;  // case-insensitive; empty if absent
    bool hasHeader(const QString& name) const;
    QString queryValue(const QString& name) const;  // the first one; empty if absent
    QString fieldValue(const QString& name) const;  // the first one; empty if absent
    bool hasField(const QString& name) const;
};

struct Fault {
    enum class Kind {
        Status,
        Body,
        SuccessFalse,
        Malformed,
        Slow,
        Drop,
        Redirect,
        Trickle,
        SlowUpload,
        DropAfterRoute,
        Gateway
    };

    // 2xx: the normal reply with this status; otherwise {"success":false,"message":...}.
    static Fault status(int code);
    // A gateway in front of the server (a proxy, a load balancer) answering
    // `code` (502, 504) with its own HTML page. With `afterRoute` the server
    // behind it did the work first (the gateway gave up waiting for its answer).
    static Fault gateway(int code, bool afterRoute = false);
    // The server's own error status with its envelope ({"success":false,...}),
    // sent after it did the work when `afterRoute`.
    static Fault errorAfterRoute(int code);
    static Fault body(int status, QByteArray body);  // exactly this body, as JSON
    // Exactly this body after a wait: a stale reply that arrives late.
    static Fault lateBody(int ms, int status, QByteArray body);
    // Exactly this body once LocalBackend::releaseHeld() (or stop()) lets it go:
    // a stale reply that arrives after whatever the test did meanwhile.
    static Fault heldBody(int status, QByteArray body);
    static Fault successFalse(QString message = QStringLiteral("Gagal"));  // 200
    // 200 with a body that is not JSON; with `afterRoute` the work was done.
    static Fault malformed(bool afterRoute = false);
    static Fault slow(int ms);  // wait, then the normal reply
    // Wait until LocalBackend::releaseHeld() (or stop()), then the normal reply:
    // a test sees the screen before the reply without racing a clock.
    static Fault held();
    static Fault drop();  // close the connection in the middle of the reply
    // Held until LocalBackend::releaseHeld(), then dropped: before the route runs
    // (the request never took effect) or after it (with Repeat::Refused). The
    // request stays on its way while the test does something else meanwhile.
    static Fault heldDrop(bool afterRoute);
    // What the backend makes of the next request to a path whose reply it dropped.
    enum class Repeat {
        Refused,   // as any request: a posting already made is refused (lines sold)
        Accepted,  // as a permissive server: a repeated posting is made again
    };
    // Run the route (the request takes effect), then close the connection: the
    // server did the work, the client never hears of it. With Repeat::Refused the
    // connection closes in the middle of the reply. With Repeat::Accepted it
    // closes before any byte of it, where an HTTP client may send the request
    // again unasked, and the next request to the path is taken as a permissive
    // server takes it (a sale of lines already sold is recorded without lines, a
    // bill already paid is paid again, a recorded PPOB reference again): the
    // tests count postings rather than rely on a refusal.
    static Fault dropAfterRoute(Repeat repeat = Repeat::Refused);
    // A redirect (301, 302, 303, 307, 308) to `location`, e.g. another backend's address,
    // after `afterMs`.
    static Fault redirect(int status, QString location, int afterMs = 0);
    // The same once LocalBackend::releaseHeld() (or stop()) lets it go.
    static Fault heldRedirect(int status, QString location);
    // The normal reply, its body one byte every `ms` after the headers.
    static Fault trickle(int ms);
    // Reads the request body 64 KiB at a time, `ms` apart (a slow link as the client
    // sees it), then the normal reply.
    static Fault slowUpload(int ms);
    // Reads the first 64 KiB of the request body, the rest only once
    // LocalBackend::releaseHeld() (or stop()) lets it, then the normal reply: an
    // upload that lasts as long as the test wants.
    static Fault heldUpload();

    Kind kind = Kind::Status;
    int statusCode = 200;
    QByteArray payload;  // Body: the body; Redirect: the location
    QString message;
    int delayMs = 0;
    bool untilReleased = false;
    Repeat repeat = Repeat::Refused;  // DropAfterRoute
    bool afterRoute = false;          // Status, Malformed, Gateway: the route runs first
};

// A fault named as the backend's command line names it ("gateway504",
// "gateway502", "error500", "cut", "notjson"), before the server does the work
// or after it; none for an unknown name.
std::optional<Fault> faultNamed(const QString& name, bool afterRoute);

// SORVINA_BACKEND_LATENCY_MS in the environment delays every reply by that many
// milliseconds (after the request is recorded): a slow server for stress runs.
class LocalBackend {
public:
    // Demo sign-ins, seeded by every backend.
    static constexpr const char* kOwnerEmail = "toko@sorvina.local";
    static constexpr const char* kOwnerPassword = "toko12345";
    static constexpr int kHeadOfficeStoreId = 7;
    static constexpr const char* kCashierEmail = "kasir@sorvina.local";
    static constexpr const char* kCashierPassword = "kasir12345";
    static constexpr int kCashierId = 1;  // works at the head office
    static constexpr const char* kBranchOwnerEmail = "cabang@sorvina.local";
    static constexpr const char* kBranchOwnerPassword = "cabang12345";
    static constexpr int kBranchStoreId = 12;
    static constexpr const char* kInactiveOwnerEmail = "nonaktif@sorvina.local";
    static constexpr const char* kInactiveOwnerPassword = "nonaktif12345";
    static constexpr int kInactiveStoreId = 23;
    // The OAuth client the login replies hand out.
    static constexpr int kOAuthClientId = 2;
    static constexpr const char* kOAuthClientSecret = "Zq4mV8tXc2LrN6wYb9KdF3hJs7PuG1aEo5TiR0xW";
    // The sender of support's chat messages; the client's default setting.
    static constexpr const char* kSupportEmail = "support@sorvina.local";

    LocalBackend();  // seeded with the demo data
    ~LocalBackend();
    LocalBackend(const LocalBackend&) = delete;
    LocalBackend& operator=(const LocalBackend&) = delete;

    // Listens on 127.0.0.1 and serves on threads of its own. 0 picks a free port.
    // Returns the port, or -1 when it cannot listen.
    int start(int port = 0);
    void stop();  // returns promptly, also with slow replies pending
    // Slow and held replies whose wait stop() ended (it wakes them rather than
    // waiting them out), since the backend was made.
    int waitsEndedByStop() const;
    int port() const;
    QString rootUrl() const;  // "http://127.0.0.1:<port>/"

    QList<RecordedRequest> requests() const;  // every request, in arrival order
    // Path relative to the root, e.g. "app/v1/toko", "v1/oauth/token/refresh".
    QList<RecordedRequest> requestsTo(const QString& path) const;
    void clearRequests();

    // The next `times` requests to the relative path get the fault (-1: until clearFaults).
    // Faults set for one path apply one after the other, in the order set.
    void failNext(const QString& path, Fault fault, int times = 1);
    // Ends the faults, and the list order and trimming set below.
    void clearFaults();
    // Lets every request that a held() fault keeps waiting get its reply, and
    // every upload that heldUpload() stopped go on.
    void releaseHeld();
    // Uploads that heldUpload() stops now.
    int uploadsHeld() const;

    void expireAccessTokens();  // authenticated endpoints answer 401 until the next refresh
    int refreshCount() const;   // refresh requests since start-up, accepted or not

    // Patches a seeded store; QJsonValue::Undefined removes the key. Unknown stores are ignored.
    void setStoreField(int storeId, const QString& key, const QJsonValue& value);
    QJsonObject store(int storeId) const;  // empty if unknown
    void setUnreadCounts(int storeId, int notifications, int messages);
    void setDueCounts(int storeId, int kasbon, int hutang);
    // The transaction token "token/trx" hands out (encrypted), and the key and IV
    // it is encrypted with (the build settings SORVINA_AES_KEY / SORVINA_AES_IV).
    QString trxToken() const;
    static QByteArray encryptForClient(const QByteArray& plain);
    // The PIN last handed out for an address ("verifikasiemail/store"), as the
    // e-mail to its owner would carry it; empty when none is pending.
    QString verificationPin(const QString& email) const;
    // A store's PPOB PIN as the backend holds it ("" when none is set); setting
    // one ("" removes it) updates the store record's pin_ppob ("1" or "").
    QString ppobPin(int storeId) const;
    void setPpobPin(int storeId, const QString& pin);
    // Receives each e-mail the backend would send (the verification PIN, the reset
    // link); a manual run prints them. Set before start().
    void setMailHandler(std::function<void(const QString& to, const QString& text)> handler);

    // For benchmarks: replies keep their connection open and go uncompressed, so that
    // a client's own cost shows rather than this backend's. Off by default: tests want
    // every reply to close its connection. Set before start().
    void setKeepAliveUncompressed(bool on);

    // Rows per page of the paged lists (10 unless set).
    void setPageSize(int rows);
    // The order of every paged list's rows. Each list has its own as served
    // (most newest first, the catalogue oldest first); a server may as well list
    // by the records' ids, oldest or newest first, by a field (ties kept in the
    // list's own order), or in an order of its own that changes from request to
    // request (ties of a sort key, as ORDER BY on a repeated name gives): the
    // client is promised only "the rows of this page, in the server's order".
    enum class ListOrder {
        AsServed,
        OldestFirst,
        NewestFirst,
        ByName,     // the row's name ("nama", "pemberi_pinjaman", "nama_pelanggan"), A to Z
        ByAmount,   // its amount ("nominal", "total", "tagihan", "harga_jual"), smallest first
        ByDueDate,  // its due date ("tanggal_jatuhtempo", else "created_at"), earliest first
        Shuffled,   // a new order for every request (seeded, so a run repeats)
    };
    void setListOrder(ListOrder order);
    // Pages without "last_page" and "total" (a paginator that does not count).
    void setOmitsPageCounts(bool on);
    // How a search's keyword finds rows: held anywhere in a searched text,
    // ignored (every row), or at a text's start; case is ignored in each.
    enum class Search { Contains, IgnoresKeyword, Prefix };
    void setSearch(Search search);
    // How the texts a person typed into a form (names, addresses, notes, e-mail)
    // are kept: as sent, or with any of these rules (flags). Queries (a search's
    // keyword) are read as sent.
    enum TextRule {
        KeptAsSent = 0,
        Trimmed = 1,     // no blanks at either end
        Collapsed = 2,   // a run of blanks inside as one
        UpperCased = 4,  // "Uji Hilang" kept "UJI HILANG"
    };
    void setTextRule(int rules);
    // Trimmed | Collapsed ("Uji  Hilang " is stored "Uji Hilang"), or as sent.
    void setTrimsTexts(bool on);
    // The kinds of records a test may add many of at once.
    enum class Records {
        Categories,
        Products,
        Customers,
        Suppliers,
        Payables,
        StoreCredit,
        Discounts,
        Taxes,
        Cashiers,
        Sales,  // of the sales table (DemoData::sales), each row as given
    };
    // Adds `count` records of a kind, each `row` with an id of its own, as if
    // they were made before (a cashier record without a sign-in).
    void addRecords(Records kind, const QJsonObject& row, int count);
    // The payment gateway's switch for balance top-ups ("1" open, as seeded).
    void setGatewayStatus(const QString& status);
    // A store's balance top-ups as the backend holds them, oldest first.
    QList<QJsonObject> topups(int storeId, bool manual) const;
    // A cashier account record as the backend holds it; empty when there is none.
    QJsonObject cashier(int kasirId) const;
    QList<QJsonObject> cashiers(int storeId) const;
    // A store's categories and products as the backend holds them, oldest first.
    QList<QJsonObject> categories(int storeId) const;
    QList<QJsonObject> products(int storeId) const;
    // A store's cart lines and sales (the one sales table) as the backend holds them,
    // oldest first; lines of the owner's cart carry id_kasir 0.
    QList<QJsonObject> cartLines(int storeId) const;
    QList<QJsonObject> sales(int storeId) const;
    // Changes a field of a recorded sale, as a server may name it otherwise than
    // it was posted ("Tunai" for "tunai"). Unknown sales are ignored.
    void setSaleField(int saleId, const QString& key, const QJsonValue& value);
    // A store's store-credit entries as the backend holds them, oldest first.
    QList<QJsonObject> storeCredit(int storeId) const;
    // A store's customers, suppliers and payables as the backend holds them, oldest first.
    QList<QJsonObject> customers(int storeId) const;
    QList<QJsonObject> suppliers(int storeId) const;
    QList<QJsonObject> payables(int storeId) const;
    // Adds a postpaid bill a customer number can be asked for (the fields of
    // the seeded ones: buyer_sku_code, customer_no, customer_name, amount, paid).
    void addPpobBill(const QJsonObject& bill);
    // A store's PPOB sales as the backend holds them, oldest first (the fields are
    // listed at DemoData::ppobSales); adding one returns its new id.
    QList<QJsonObject> ppobSales(int storeId) const;
    int addPpobSale(QJsonObject sale);
    // A store's discounts ("diskon") or taxes ("pajak") as the backend holds
    // them, oldest first, and the id of its active one (0: none).
    QList<QJsonObject> adjustments(const QString& word, int storeId) const;
    int activeAdjustment(const QString& word, int storeId) const;
    // The store that signs in with this e-mail address (the demo sign-ins above).
    int storeIdOf(const QString& email) const;
    // A store's chat as "pesan/list" sends it, oldest first; setting it replaces it.
    QJsonArray messages(int storeId) const;
    void setMessages(int storeId, const QJsonArray& messages);

    // Places a file at a path relative to the root, e.g. "images/toko/a.png", replacing any
    // there. Served by GET at that path; under "app/v1/" it takes a bearer like the endpoints.
    void putFile(const QString& path, QByteArray bytes);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// ---- Route plumbing, shared by the routes_*.cpp files ----

inline constexpr char kRefreshTokenPath[] = "v1/oauth/token/refresh";

struct Reply {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";

    static Reply json(int status, const QJsonObject& body);
};

// The app endpoints' envelope.
Reply success(const QJsonValue& data, const QString& message = {});  // {"success":true,...}
Reply failure(const QString& message);  // 200 {"success":false,"message":...}

// Everything the endpoints read and change. Handlers run with the backend's mutex held.
struct State {
    struct RefreshGrant {
        int account = -1;
        QString accessToken;  // dies with the refresh token
    };
    DemoData data;
    QHash<QString, int> accessTokens;            // valid access token -> index in data.accounts
    QHash<QString, RefreshGrant> refreshTokens;  // unused refresh tokens
    QHash<QString, QByteArray> files;            // by path relative to the root
    QString trxToken;                            // handed out encrypted by "token/trx"
    // E-mail verification: the PIN handed out per address, and the addresses
    // verified since, each good for one registration.
    QHash<QString, QString> verificationPins;
    QSet<QString> verifiedEmails;
    // Each store's PPOB PIN, kept apart from the store record (whose pin_ppob
    // only says whether one is set).
    QHash<int, QString> ppobPins;
    std::function<void(const QString& to, const QString& text)> mail;  // may be empty

    void sendMail(const QString& to, const QString& text) const {
        if (mail) {
            mail(to, text);
        }
    }
    int pageSize = 10;
    LocalBackend::ListOrder listOrder = LocalBackend::ListOrder::AsServed;
    quint32 shuffles = 0;  // requests listed in a shuffled order so far: the next seed
    bool omitsPageCounts = false;
    LocalBackend::Search search = LocalBackend::Search::Contains;
    int textRules = LocalBackend::KeptAsSent;

    // The store of the bearer of an authenticated request.
    int storeOf(int account) const { return data.accounts.value(account).storeId; }
    // Revokes every token of an account.
    void signOutEverywhere(int account);

    QJsonObject issueTokens(int account);  // the OAuth token reply
};

struct RouteContext {
    State& state;
    const RecordedRequest& request;
    int account = -1;  // the bearer's index in state.data.accounts, on authenticated routes
    QString path;      // relative to the root and percent-decoded, e.g. "images/toko/a.png"
    // The request follows one whose reply was dropped under Fault::Repeat::Accepted:
    // a route that refuses a posting already made takes it as new.
    bool repeatAccepted = false;
};

using Handler = std::function<Reply(RouteContext&)>;

enum class Access { Public, Bearer };

class Routes {
public:
    struct Route {
        Access access = Access::Bearer;
        Handler handler;
    };
    // Paths are relative to the root, e.g. "app/v1/toko".
    void get(const QString& path, Handler handler, Access access = Access::Bearer);
    void post(const QString& path, Handler handler, Access access = Access::Bearer);
    // Every path that starts with `prefix`; exact paths win, then the longest prefix.
    void getPrefix(const QString& prefix, Handler handler, Access access = Access::Bearer);
    const Route* find(const QString& method, const QString& path) const;

private:
    QHash<QString, Route> m_routes;               // by "METHOD path"
    QList<QPair<QString, Route>> m_prefixRoutes;  // by "METHOD prefix"
};

// A page of rows as Laravel's paginator writes it: current_page, data, last_page,
// per_page, total, from, to. The page comes from the query key "page" (1 when
// missing or not a number); a page past the end has no rows. The rows come in
// the list's own order unless LocalBackend::setListOrder chose another.
Reply pageOf(const QList<QJsonObject>& rows, const RouteContext& c);
// Whether any of the keys' texts holds the keyword, ignoring case (or starts
// with it, or whatever it is: LocalBackend::setSearch of the backend that runs
// the route).
bool matches(const QJsonObject& row, const QStringList& keys, const QString& keyword);

// One per area; LocalBackend() calls them all.
void addAuthRoutes(Routes& routes);
void addAkunkasirRoutes(Routes& routes);
void addTokoRoutes(Routes& routes);
void addNotifikasiRoutes(Routes& routes);
void addPesanRoutes(Routes& routes);
void addVersiRoutes(Routes& routes);
void addTrxTokenRoutes(Routes& routes);
void addKasbonRoutes(Routes& routes);
void addHutangRoutes(Routes& routes);
void addTokoProfileRoutes(Routes& routes);

// AES-256-CBC with PKCS7 and Base64, as the client decrypts the transaction token.
QByteArray encryptTrxToken(const QByteArray& plain);
void addPanduanRoutes(Routes& routes);
void addImageRoutes(Routes& routes);
void addDaftarRoutes(Routes& routes);
void addCabangRoutes(Routes& routes);
void addKategoriRoutes(Routes& routes);
void addBarangRoutes(Routes& routes);
void addKasirRoutes(Routes& routes);
void addPelangganRoutes(Routes& routes);
void addSupplierRoutes(Routes& routes);
void addDiskonPajakRoutes(Routes& routes);
void addTransaksikasirRoutes(Routes& routes);
void addLaporankeuanganRoutes(Routes& routes);
void addPpobTopupRoutes(Routes& routes);
void addPpobTransaksiRoutes(Routes& routes);
void addPpobPinRoutes(Routes& routes);
// Sets or ("" ) removes a store's PPOB PIN and what its record says of it.
void setStorePpobPin(State& state, int storeId, const QString& pin);
void addPpobSellRoutes(Routes& routes);

// ---- Shared by the records of customers, suppliers, payables and store credit ----

// Whether the request's id_toko (query or form field) names the bearer's store.
bool asksOwnStore(const RouteContext& c);
bool sendsOwnStore(const RouteContext& c);
// The place in `rows` of the record with this id of the bearer's store, or -1:
// another store's record is as unknown as a missing one.
qsizetype ownRecordAt(const RouteContext& c, const QList<QJsonObject>& rows, const QString& id);
// A whole number as a form sends it ("15000", "-3"); nullopt for anything else.
std::optional<qint64> wholeNumber(const QString& text);
// A due date as the client sends it ("2022-05-20 00:00:00.000"), with or without
// the fraction, or a day alone; invalid when unreadable. Stored and sent back as
// "yyyy-MM-dd HH:mm:ss".
QDateTime readDueDate(const QString& text);
QString dueDateText(const QDateTime& due);
// Not paid, with a due date on or before today.
bool isDue(const QJsonObject& row);
// The store's rows of `rows`, newest first, those `keep` accepts.
QList<QJsonObject> newestOfStore(const QList<QJsonObject>& rows, int storeId,
                                 const std::function<bool(const QJsonObject&)>& keep = {});
// "<kind>/export/<download token>?id_toko=": the bearer's rows as a workbook with
// these columns (keys of the rows); a wrong token or store gets 403.
void addExportRoute(Routes& routes, const QString& kind,
                    std::function<QList<QJsonObject>(const State&, int storeId)> rowsOf,
                    const QStringList& columns, const QStringList& textColumns);

// The file at a relative path with a content type from its extension; 404 when there is none.
Reply fileReply(const State& state, const QString& path);
// A photo for each seeded store under "images/toko/".
void seedDemoImages(State& state);
// The pictures of the seeded chat's photo messages.
void seedPesanImages(State& state);
// The head office's categories and products, with photos for half of them.
void seedDemoCatalog(State& state);
// The banks, the demo cashier's cart and the head office's earlier sales; after
// the catalogue, whose products they name.
void seedDemoKasir(State& state);
// Fourteen months of head-office sales after the fixed demo sales, and a month of
// its PPOB sales.
void seedDemoSalesHistory(State& state);
// A dozen balance top-ups of the head office per kind over three months.
void seedDemoTopups(State& state);
// The head office's customers, suppliers, payables and store credit; after the
// sales, one of which made a store-credit entry.
void seedDemoPelanggan(State& state);
// The head office's discounts (one active) and taxes (none active).
void seedDemoAdjustments(State& state);
// The PPOB price list, the platform margins and the postpaid bills.
void seedDemoPpobProducts(State& state);
// The product import template "sorvina-importbarang.xlsx" at the image root.
void seedImportTemplate(State& state);
// A generated product photo: a coloured square with the name's initials, as PNG.
QByteArray productPhoto(const QString& name, int seed);

QString randomToken();  // URL-safe, for tokens and per-account secrets

}  // namespace localbackend

// Tests put faults in tables of cases.
Q_DECLARE_METATYPE(localbackend::Fault)
