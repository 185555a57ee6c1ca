// The create forms of payables, store credit, discounts, taxes and cashier
// accounts against every server variant and every way an answer goes wrong,
// before or after the server stored the record (the table:
// support/lost_write_table.h); and what is kept of a write left unsettled.

#include "lost_write_table.h"

using namespace LostWrites;

class TestLostWriteDues : public Table {
    Q_OBJECT

private slots:
    void initTestCase() { setUpTable(); }
    void init() { initCell(); }
    void cleanup() { cleanupCell(); }
    void cleanupTestCase() { tearDownTable(); }

    void ledgerKeepsADay() { Table::ledgerKeepsADay(); }

    void everyCreateEveryServer_data() { table(Road::Hutang, Road::AkunKasir); }
    void everyCreateEveryServer() { cell(); }
};

QTEST_MAIN(TestLostWriteDues)
#include "tst_lost_write_dues.moc"
