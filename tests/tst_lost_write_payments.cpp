// Every road that posts money (the pads, QRIS, the sale's store-credit entry,
// PPOB sales, balance top-ups), the cart addition and the PIN against every
// server variant, the answer lost before or after the server stored it (the
// table: support/lost_write_table.h); the entry a sale could not carry, held
// by its alert on every way back; additions to the cart one at a time.

#include "lost_write_table.h"

using namespace LostWrites;

class TestLostWritePayments : public Table {
    Q_OBJECT

private slots:
    void initTestCase() { setUpTable(); }
    void init() { initCell(); }
    void cleanup() { cleanupCell(); }
    void cleanupTestCase() { tearDownTable(); }

    void everyPaymentEveryServer_data() { table(Road::Cash, Road::Pin); }
    void everyPaymentEveryServer() { cell(); }

    void entryAlertStaysOnBack_data() { Table::entryAlertStaysOnBack_data(); }
    void entryAlertStaysOnBack() { Table::entryAlertStaysOnBack(); }

    void additionsOneAtATime_data() { Table::additionsOneAtATime_data(); }
    void additionsOneAtATime() { Table::additionsOneAtATime(); }
};

QTEST_MAIN(TestLostWritePayments)
#include "tst_lost_write_payments.moc"
