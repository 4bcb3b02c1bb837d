#pragma once
// Naming and describing a company: the book-type chooser every window that sets a company's
// book type uses, the new company dialog (a folder name and a book type; it creates nothing
// itself) and the company details dialog (book type, official title, the company's short name
// in each accounting program in use, tax number), which can list the customers of the open
// Velon account by starting the Velon robot as a child process.
//
// What needs no window lives beside them and is tested without one: the new company preview
// (`yeni_firma_onizleme`) and the splitter of the robot's output into lines (`SatirBolucu`).
//
//   YeniFirmaDiyalogu d(this);
//   if (modal::ac(d) == QDialog::Accepted && !d.ad.isEmpty()) firma_olustur(d.ad, d.defter_turu);
//
//   FirmaDuzenleDiyalogu e(firma, this);
//   if (modal::ac(e) == QDialog::Accepted && e.kaydedildi) bildir(e.ozet);
#include "Arayuz/velon/robot_satirlari.h"
#include "Cekirdek/firma/firma.h"

#include <QByteArray>
#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QProcess;
class QPushButton;
class QRadioButton;

namespace arayuz::diyalog_firma {

// ---- The book-type chooser ----

// One radio button per book type of the company store, each carrying its code, with the
// type's description under it. Nothing is selected until `sec`.
class DefterSecici : public QWidget {
    Q_OBJECT
public:
    explicit DefterSecici(QWidget* ust = nullptr);
    // The selected type code, or empty.
    QString secili() const;
    // Selects the button of `gecerli(kod)` (an unknown or empty code selects "bilanco").
    void sec(const QString& kod);
    QList<QRadioButton*> dugmeler;

Q_SIGNALS:
    // Every toggle of a button (a change of choice emits it more than once).
    void degisti();

private:
    QButtonGroup* grup_;
};

// ---- The new company dialog ----

// What the preview shows for the typed text and the chosen type code (empty: none), and what
// the dialog then offers: the folder name while it is acceptable (else empty) and whether
// "Firmayı Ekle" may be pressed.
struct Onizleme {
    QString metin;
    QString ad;
    bool eklenebilir = false;
    bool operator==(const Onizleme&) const = default;
};
Onizleme yeni_firma_onizleme(const QString& yazilan, const QString& defter_turu);

class YeniFirmaDiyalogu : public QDialog {
    Q_OBJECT
public:
    explicit YeniFirmaDiyalogu(QWidget* ust = nullptr);

    // Results, valid after acceptance: the folder name (empty while the typed name is not
    // acceptable), the type code (empty while none is chosen), the digits of the tax number.
    QString ad;
    QString defter_turu;
    QString vergi_no;

    QLineEdit* alan_ad;
    QLineEdit* alan_vergi;
    DefterSecici* defter;
    QLabel* onizleme;
    QPushButton* dugme_ekle;
    QPushButton* dugme_vazgec;

    void _guncelle();
};

// ---- The company details dialog ----

class FirmaDuzenleDiyalogu : public QDialog {
    Q_OBJECT
public:
    // The command line of the customer listing, `velon_gonder::robot_komutu` unless a test
    // replaces it (readiness is then not asked).
    static inline std::function<QStringList(const QStringList&)> robot_komutu_kancasi;

    explicit FirmaDuzenleDiyalogu(const cekirdek::firma::Firma& firma, QWidget* ust = nullptr);
    ~FirmaDuzenleDiyalogu() override;

    // Results, valid after acceptance.
    bool kaydedildi = false;
    bool defter_degisti = false;
    QString ozet;

    // Every shown program code with the trimmed text of its field, empty ones included, in
    // the fields' order.
    QList<QPair<QString, QString>> adlar() const;
    // Whether the robot child is running.
    bool calisiyor() const;

    // ---- Inside, open for tests ----
    cekirdek::firma::Firma firma;
    QString eski_defter;       // the stored type (bilanco when never recorded)
    bool defter_kayitli = false;
    QString eski_unvan;
    QStringList programlar;    // program codes in the settings' order
    QLabel* baslik;
    QLabel* klasor;
    DefterSecici* defter;
    QLabel* defter_notu;
    QLineEdit* alan_unvan;
    QList<QPair<QString, QLineEdit*>> program_alanlari;
    QLineEdit* alan_velon = nullptr;
    QPushButton* dugme_listele = nullptr;  // only with Velon among the programs
    QLineEdit* alan_vergi;
    QLineEdit* liste_ara;
    QListWidget* liste;
    QLabel* not_satiri;
    QPushButton* dugme_kaydet;
    QPushButton* dugme_vazgec;
    QProcess* surec = nullptr;
    velon_is::SatirBolucu bolucu;
    QStringList okunan;        // customer names read, in reading order

    void _defter_notu();
    void _kaydet();
    void _listele();
    void _satir(const QString& satir);
    void _suz();
    void _bitti(int kod);
    void _secildi(QListWidgetItem* oge);
    // Kills a running child and waits for it up to 3 s.
    void _cocugu_bitir();
    void done(int sonuc) override;
};

} // namespace arayuz::diyalog_firma
