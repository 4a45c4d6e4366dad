// Message boxes: the buttons each type asks for and what pressing them returns, Escape, and
// the class library's caption and icons.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "platform/draw/gui_application.h"
#include "platform/kit/message_box.h"
#include "tests/support/dialog_driver.h"

namespace {

// Opens message boxes through the plain call and through the class library's, and drives the Qt
// box that appears. The call blocks until the box is answered, so it runs in WithModal's first
// lambda while the second inspects the box and presses a button or key. The returned id is
// therefore compared after WithModal is back. The first test walks a table of Answer rows, each
// pairing a type and a button with the id that must come back.
struct Answer {
    UINT type;
    QMessageBox::StandardButton press;
    int expected;
};

TEST(MessageBoxTest, EachTypeOffersItsButtonsAndReturnsThePressedOne)
{
    EnsureGuiApplication();
    const Answer answers[] = {
        {MB_OK, QMessageBox::Ok, IDOK},           {MB_OKCANCEL, QMessageBox::Cancel, IDCANCEL},
        {MB_YESNO, QMessageBox::No, IDNO},        {MB_YESNOCANCEL, QMessageBox::Yes, IDYES},
        {MB_RETRYCANCEL, QMessageBox::Retry, IDRETRY},
    };
    for (const Answer& answer : answers) {
        // Zero is none of the expected ids, so a result that was never assigned fails the
        // comparison.
        int result = 0;
        WithModal([&] { result = MessageBoxW(nullptr, u"Text", u"Caption", answer.type); },
                  [&](QWidget* window) {
                      auto* box = qobject_cast<QMessageBox*>(window);
                      ASSERT_TRUE(box);
                      EXPECT_EQ(box->windowTitle(), QString("Caption"));
                      EXPECT_EQ(box->text(), QString("Text"));
                      QTest::mouseClick(box->button(answer.press), Qt::LeftButton);
                  });
        EXPECT_EQ(result, answer.expected) << answer.type;
    }
}

TEST(MessageBoxTest, EscapeCancelsAndTheSecondButtonMayBeTheDefault)
{
    EnsureGuiApplication();
    int result = 0;
    // Two defaults are tried at once: a null caption has to give the title "Error", and
    // MB_DEFBUTTON2 has to move the default from OK to Cancel.
    WithModal([&] { result = MessageBoxW(nullptr, u"Text", nullptr, MB_OKCANCEL | MB_DEFBUTTON2); },
              [&](QWidget* window) {
                  auto* box = qobject_cast<QMessageBox*>(window);
                  EXPECT_EQ(box->windowTitle(), QString("Error"));
                  EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Cancel));
                  QTest::keyClick(box, Qt::Key_Escape);
              });
    EXPECT_EQ(result, IDCANCEL);
}

TEST(MessageBoxTest, TheClassLibrarysBoxTakesTheApplicationsNameAndAnIconForItsType)
{
    EnsureGuiApplication();
    QGuiApplication::setApplicationDisplayName("Kit");
    // Without icon bits the buttons decide the icon: a plain OK box warns and a Yes/No box asks.
    // Icon bits in the type win over that, so the last row has the same buttons as the first but
    // shows the information icon.
    const struct {
        UINT type;
        QMessageBox::Icon icon;
    } cases[] = {{MB_OK, QMessageBox::Warning},
                 {MB_YESNO, QMessageBox::Question},
                 {MB_OK | MB_ICONINFORMATION, QMessageBox::Information}};
    for (const auto& c : cases) {
        WithModal([&] { AfxMessageBox(u"Text", c.type); },
                  [&](QWidget* window) {
                      auto* box = qobject_cast<QMessageBox*>(window);
                      EXPECT_EQ(box->windowTitle(), QString("Kit"));
                      EXPECT_EQ(box->icon(), c.icon);
                      QTest::keyClick(box, Qt::Key_Return);
                  });
    }
}

}  // namespace
