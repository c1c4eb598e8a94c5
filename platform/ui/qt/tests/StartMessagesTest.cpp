// Qt's messages held while the application starts, which Qt may send from any thread.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <atomic>
#include <thread>
#include <vector>

#include "platform/ui/qt/StartMessages.h"

using platform::qt::StartMessages;

namespace {

// Several threads send while the hold is released: whether held or passed on, each thread's
// messages are all told, once each, in the order it sent them.
TEST(StartMessages, MessagesFromSeveralThreadsAreEachToldOnceInTheirOrder) {
    constexpr int threadCount = 8;
    constexpr int perThread = 20000;
    StartMessages messages;
    std::atomic<int> sent = 0;
    std::vector<QStringList> passedOn(threadCount);
    std::vector<std::thread> senders;
    for (int thread = 0; thread < threadCount; ++thread) {
        senders.emplace_back([&, thread] {
            for (int index = 0; index < perThread; ++index) {
                const QString message = QString::number(thread) + u':' + QString::number(index);
                if (!messages.hold(message)) passedOn[thread] << message;
                sent.fetch_add(1, std::memory_order_relaxed);
            }
        });
    }
    // released while the threads are still sending, once a quarter of it has come
    while (sent.load(std::memory_order_relaxed) < threadCount * perThread / 4) {
        std::this_thread::yield();
    }
    const QStringList held = messages.release();
    for (std::thread& sender : senders) sender.join();

    ASSERT_GE(held.size(), threadCount * perThread / 4);
    std::vector<QStringList> told(threadCount);
    for (const QString& message : held) told[message.section(u':', 0, 0).toInt()] << message;
    for (int thread = 0; thread < threadCount; ++thread) {
        told[thread] << passedOn[thread];
        ASSERT_EQ(told[thread].size(), perThread) << "thread " << thread;
        for (int index = 0; index < perThread; ++index) {
            ASSERT_EQ(told[thread][index], QString::number(thread) + u':' + QString::number(index))
                << "thread " << thread;
        }
    }
}

TEST(StartMessages, AfterTheReleaseNothingIsHeld) {
    StartMessages messages;
    EXPECT_TRUE(messages.hold(QStringLiteral("first")));
    EXPECT_EQ(messages.release(), QStringList{QStringLiteral("first")});
    EXPECT_FALSE(messages.hold(QStringLiteral("late")));
    EXPECT_TRUE(messages.release().isEmpty());
}

// A fatal message is told with the first one held, which led to it.
TEST(StartMessages, TheReasonIsTheFirstMessageHeld) {
    const QString fatal = QStringLiteral("could not connect to display");
    for (const auto& [held, reason] :
         {std::pair{QStringList{}, fatal},
          std::pair{QStringList{QStringLiteral("no plugin \"xcb\""), QStringLiteral("second")},
                    QStringLiteral("no plugin \"xcb\"")}}) {
        StartMessages messages;
        for (const QString& message : held) messages.hold(message);
        EXPECT_EQ(messages.reason(fatal), reason);
    }
}

}  // namespace
