#pragma once
// The one wait of every test program, given to each of its sources by the build
// (tests/CMakeLists.txt), so that no program keeps QtTest's own five seconds.
// QtTest gives a condition five seconds; under the sanitizers on two starved
// cores, or against a backend that answers just before the client gives up, a
// reply, a repaint or a screen's build takes longer. A wait still ends as soon
// as its condition holds: only a failing check waits the whole bound, and fails
// there. A program asks with QTRY_VERIFY, QTRY_VERIFY2 or QTRY_COMPARE, never
// with a time of its own.

#include <QTest>

#ifndef SORVINA_TEST_WAIT_MS
#define SORVINA_TEST_WAIT_MS 120000
#endif
#ifndef SORVINA_TEST_TIMEOUT_S
#define SORVINA_TEST_TIMEOUT_S 900
#endif
#ifndef SORVINA_TEST_REQUESTS
#define SORVINA_TEST_REQUESTS 1000
#endif

namespace TestSupport {
// How long a test waits for a condition before it fails.
inline constexpr int kWaitMs = SORVINA_TEST_WAIT_MS;

// How long one test function may run, the whole program's limit (ctest's, set
// by tests/CMakeLists.txt by the same rule): the limit against a backend at full
// speed, and the delay a slowed backend adds to each of the requests a program
// may make. Run outside ctest too, a program keeps it rather than QtTest's five
// minutes. A limit given in QTEST_FUNCTION_TIMEOUT stands.
inline qint64 functionLimitMs() {
    const qint64 latencyMs = qEnvironmentVariableIntValue("SORVINA_BACKEND_LATENCY_MS");
    return qint64(SORVINA_TEST_TIMEOUT_S) * 1000 + qint64(SORVINA_TEST_REQUESTS) * latencyMs;
}
inline const bool kFunctionLimitSet = [] {
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT")) {
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(functionLimitMs()));
    }
    return true;
}();
}  // namespace TestSupport

#undef QTRY_VERIFY
#undef QTRY_VERIFY2
#undef QTRY_COMPARE
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT((expr), TestSupport::kWaitMs)
#define QTRY_VERIFY2(expr, messageExpression) \
    QTRY_VERIFY2_WITH_TIMEOUT((expr), (messageExpression), TestSupport::kWaitMs)
#define QTRY_COMPARE(expr, expected) \
    QTRY_COMPARE_WITH_TIMEOUT((expr), expected, TestSupport::kWaitMs)
