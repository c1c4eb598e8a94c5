// The floor for start-up: a bare Qt program that shows the same four widgets, laid out by hand,
// without our layer, the form description or the table.
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle("Bare Letterjig");
    window.setGeometry(200, 120, 237, 217);
    QLineEdit input("Input", &window);
    input.setGeometry(2, 0, 235, 21);
    QLineEdit output("Output", &window);
    output.setGeometry(2, 192, 235, 21);
    QGroupBox group("What kind of output?", &window);
    group.setGeometry(8, 32, 153, 153);
    const char* captions[] = {"SiZeFuN", "drawkcaB", "nUfEzIs dRaWkCaB", "|_ € € + 5 |° € 4 |<"};
    for (int index = 0; index < 4; ++index) {
        auto* button = new QRadioButton(QString::fromUtf8(captions[index]), &group);
        button->setGeometry(8, 15 + 33 * index, 143, 33);
    }
    QPushButton doIt("Do it", &window);
    doIt.setGeometry(168, 88, 57, 33);
    window.show();
    return application.exec();
}
