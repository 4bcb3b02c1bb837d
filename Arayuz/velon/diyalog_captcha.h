#pragma once
// The security-code dialog: a robot that meets a security code while it logs in in the
// background sends the image's path, the runner of that robot shows this dialog, the user reads
// the code and the runner writes the answer `kod` as one line to the robot's standard input.
// The dialog never talks to a robot itself and nothing reads the code by machine.
//
// Every way out leaves `kod` set (the typed code trimmed, one of the two answer words of
// Cekirdek/velon/velon_gonder.h, or empty), so the runner always has its one line to write.
// The dialog's accepted or rejected state carries no further meaning.
//
// It serves the Velon robot (renewable: the end of the countdown asks for a fresh code) and the
// tax-portal robot ("GİB", not renewable: the end of the countdown gives up).
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace arayuz {

class CaptchaDiyalogu : public QDialog {
    Q_OBJECT
public:
    static constexpr int _SURE_SN = 90;    // seconds of the countdown
    static constexpr int _EN_GENIS = 520;  // widest image shown, in pixels

    explicit CaptchaDiyalogu(const QString& resim_yolu = {}, QWidget* ust = nullptr, int sure = _SURE_SN,
                             const QString& kaynak = QStringLiteral("Velon"), bool yenilenebilir = false);

    // Shows another image in the same dialog; a path that gives no image shows the sentence
    // that the image could not be had, and the dialog stays usable.
    void resmi_ayarla(const QString& yol);
    // Rewrites the note from the seconds left; a caller that sets `_ilk_not` after construction
    // calls it once.
    void _notu_yaz();
    // One second of the countdown (the timer's slot; tests call it directly).
    void _tik();
    int kalan() const { return _kalan; }

    void reject() override;

    const QString kaynak;
    const bool yenilenebilir;
    QString kod;       // the answer, read after the dialog ended
    QString _ilk_not;  // a lead note in place of the countdown sentence

    QLabel* resim;
    QLineEdit* kutu;
    QLabel* not_etiketi;
    QPushButton* dugme_gonder;
    QPushButton* dugme_vazgec;
    QPushButton* dugme_yeni;
    QPushButton* dugme_sb;
    QLabel* ipucu;  // the two-factor hint, Velon only
    QTimer* sayac;

protected:
    void showEvent(QShowEvent* olay) override;

private:
    void _gonder();
    void _bitir(const QString& cevap, bool kabul);

    int _kalan;
};

// The note under the code box for the seconds left, as `_notu_yaz` writes it.
QString captcha_notu(int kalan, bool yenilenebilir, const QString& ilk_not = {});

} // namespace arayuz
