#include <QCoreApplication>

#include <gtest/gtest.h>

// The server and the test's clients share one event loop, which needs an application
// object; no display is involved.
int main(int argc, char* argv[])
{
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication applicazione(argc, argv);
    return RUN_ALL_TESTS();
}
