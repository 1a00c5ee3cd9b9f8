// A floor for start-up: an empty window of the estimator's size.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(549, 426);
    window.show();
    return application.exec();
}
