// A floor for start-up: a window of the estimator's size showing one line of
// text, which is what any window with text pays for its fonts.

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(549, 426);
    QLabel label("What Wire do you want to use?", &window);
    label.move(8, 8);
    window.show();
    return application.exec();
}
