// The create forms of the catalogue and the contacts (categories, products,
// stock additions, customers, suppliers) against every server variant, the
// answer lost before or after the server stored the record (the table:
// support/lost_write_table.h).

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
};

QTEST_MAIN(TestLostWriteContacts)
#include "tst_lost_write_contacts.moc"
