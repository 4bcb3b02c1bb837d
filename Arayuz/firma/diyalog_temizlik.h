#pragma once
// "Firma Verisini Temizle": deletes, layer by layer, what was loaded into one company and what
// was produced for it, while every definition stays. The layers, their dry-run counts, which
// layer forces which and the deletion itself belong to the company store's layered reset
// (Cekirdek/firma/sifirla.h); the dialog draws and asks. Every count is shown before anything
// can be deleted, and a layer that must go along with a chosen one is ticked and locked with
// its reason.
//
// The state of the tick boxes is a plain function of the counts and the user's own ticks
// (`secim_durumu`), tested without a window.
//
//   TemizlikDiyalogu d(QStringLiteral("DEMO"), this);   // raises for a missing company folder
//   if (modal::ac(d) == QDialog::Accepted) bildir(d.sonuc->ozet());
#include "Arayuz/ortak/test_kancalari.h"
#include "Cekirdek/firma/sifirla.h"

#include <QDialog>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

class QCheckBox;
class QLabel;
class QPushButton;

namespace arayuz::diyalog_temizlik {

using Sayimlar = QList<std::pair<QString, cekirdek::sifirla::Sayim>>;

// "Banka hesapları ve kural dosyaları · POS, Z ve fatura tanımları · hesap planı · Velon
// eşlemesi · defter türü"
extern const QString KORUNANLAR;

// How one layer's box stands.
struct KutuDurumu {
    QString anahtar;
    bool isaretli = false;
    bool etkin = false;
    bool zorunlu = false;  // ticked and locked because a chosen layer forces it
    QString metin;
    QString ipucu;
    bool operator==(const KutuDurumu&) const = default;
};
struct SecimDurumu {
    QList<KutuDurumu> kutular;  // in layer order
    QStringList kapsam;         // the user's layers and all they force, in layer order
    int dosya = 0;
    int kayit = 0;
    QString durum;              // the status line
    bool temizlenebilir = false;
};
// The boxes, totals and status for the counts and the user's own ticks (`secim`: the boxes
// ticked and enabled); `silinen_dizini` is the safety-copy folder the status names.
SecimDurumu secim_durumu(const Sayimlar& sayimlar, const QStringList& secim, const QString& silinen_dizini);

class TemizlikDiyalogu : public QDialog {
    Q_OBJECT
public:
    // Without counts the dry run is taken here; it raises a value error for a missing company
    // folder, and the caller reports it.
    explicit TemizlikDiyalogu(const QString& firma_adi, QWidget* ust = nullptr,
                              const std::optional<Sayimlar>& sayimlar = std::nullopt);

    QString firma_adi;
    Sayimlar sayimlar;
    QMap<QString, QCheckBox*> kutular;
    // The reset's result once the deletion has succeeded.
    std::optional<cekirdek::sifirla::TemizlikSonucu> sonuc;

    // The boxes the user ticked himself (ticked and enabled).
    QStringList secim() const;
    // `kapsam_tamamla(secim())`.
    QStringList kapsam() const;
    // Asks, deletes and closes; true when the deletion was done.
    bool temizle();

    QLabel* baslik;
    QLabel* not_etiketi;
    QLabel* durum;
    QPushButton* dugme_hepsi;
    QPushButton* dugme_vazgec;
    QPushButton* dugme_temizle;

    void _secim_degisti();
    void _hepsini_sec();

private:
    const cekirdek::sifirla::Sayim& sayim_(const QString& anahtar) const;
};

// The cleanup as the main window opens it: the dialog, run modally (a test hook set on the
// stand-in seam answers instead). Raises as the constructor does.
diyaloglar::TemizlikSonucu temizlik_ac(const QString& firma, QWidget* ust);

} // namespace arayuz::diyalog_temizlik
