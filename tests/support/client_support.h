#pragma once
// What the test programs of the client alone share (those of the UI too,
// through test_support.h): the in-process backend, the client pointed at it,
// signing in, waiting for coroutines and for the client's replies.

#include <qcoro/qcorotask.h>
#include <QString>
#include <QTest>
#include <memory>

#include "local_backend.h"

namespace TestSupport {

// Once per test program: headless names and paths, the program's own keychain
// entries and preference file, and waits shortened to a tenth.
void prepareClient();

// A local backend on a free loopback port with the client's base addresses
// pointed at it.
std::unique_ptr<localbackend::LocalBackend> startBackend();

// Removes every key of the sign-in state, in the keychain as well.
void clearSession();

// Runs the sign-in road without screens: login, stored state, token.
enum class Role { Owner, Cashier, BranchOwner, InactiveOwner };
void signIn(Role role = Role::Owner);

// Runs a coroutine to completion, processing events meanwhile.
template <typename T>
T wait(QCoro::Task<T>&& task) {
    return QCoro::waitFor(std::move(task));
}
inline void wait(QCoro::Task<void>&& task) {
    QCoro::waitFor(std::move(task));
}

// The stored value of a key (keychain included), or "<absent>".
QString stored(const QString& key);

// No reply of the client is on its way or still held: a reply is released only
// after the code that asked for it has taken its result (also when that code's
// screen is gone). Waited on after the backend recorded a request, it tells that
// the request's reply can no longer change anything, so a test may then assert
// that a late reply changed nothing.
bool repliesTaken();

}  // namespace TestSupport
