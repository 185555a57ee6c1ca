// The create forms of the catalogue and the contacts (categories, products,
// stock additions, customers, suppliers) against every server variant and
// every way an answer goes wrong, before or after the server stored the record
// (the table: support/lost_write_table.h); names kept their own way by the
// server, a stock addition beside a sale, and updates and deletes whose answer
// was open.

#include "lost_write_table.h"

using namespace LostWrites;

class TestLostWriteContacts : public Table {
    Q_OBJECT

private slots:
    void initTestCase() { setUpTable(); }
    void init() { initCell(); }
    void cleanup() { cleanupCell(); }
    void cleanupTestCase() { tearDownTable(); }

    void everyCreateEveryServer_data() { table(Road::Kategori, Road::Supplier); }
    void everyCreateEveryServer() { cell(); }

    void trimmedByServer_data() { Table::trimmedByServer_data(); }
    void trimmedByServer() { Table::trimmedByServer(); }

    void stockBesideSale_data() { Table::stockBesideSale_data(); }
    void stockBesideSale() { Table::stockBesideSale(); }

    void lostUpdateIsNotFailed_data() { Table::lostUpdateIsNotFailed_data(); }
    void lostUpdateIsNotFailed() { Table::lostUpdateIsNotFailed(); }
};

QTEST_MAIN(TestLostWriteContacts)
#include "tst_lost_write_contacts.moc"
