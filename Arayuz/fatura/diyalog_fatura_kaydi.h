#pragma once
// The accounting record window: the voucher legs of one invoice, of several marked invoices
// summed leg by leg, or of free-voucher documents, with a total row, the open problems and,
// when the caller gives a picker, the choice of an account for each leg in place. The window
// writes nothing and decides nothing: every write happens in the caller's callbacks, which
// return the fresh legs. It takes everything as arguments and knows no screen of its callers.
#include "Altyapi/json_yazici.h"
#include "Cekirdek/fatura/fatura_bacak.h"

#include <QDialog>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTableWidget;

namespace arayuz::diyalog_fatura_kaydi {

using altyapi::Json;

inline constexpr int KURAL_YAP = 2;
inline const QString KAPSAM_FATURA = QStringLiteral("fatura");
inline const QString KAPSAM_CARI = QStringLiteral("cari");
inline const QString KAPSAM_KOSUL = QStringLiteral("kosul");

// One row of the record: a leg of one document, or (with `kodlar`) a leg summed over several.
struct KayitBacagi {
    QString rol;
    std::optional<double> oran;
    QString kod;
    QString ad;
    double borc = 0;
    double alacak = 0;
    QString kaynak;
    int adet = 0;
    int eksik = 0;
    bool hepsi = false;  // the leg stands for every rate (a free-voucher all-rates leg)
    std::optional<QMap<QString, QPair<QString, int>>> kodlar;  // code → (name, documents)
    bool toplu() const { return kodlar.has_value(); }

    static KayitBacagi bacaktan(const cekirdek::fatura_fis::Bacak& b);
    static KayitBacagi toplu_bacaktan(const cekirdek::fatura_fis::TopluBacak& b);
};
QList<KayitBacagi> bacaklardan(const QList<cekirdek::fatura_fis::Bacak>& l);
QList<KayitBacagi> toplu_bacaklardan(const QList<cekirdek::fatura_fis::TopluBacak>& l);

// Where a choice is applied: (code, caption, tooltip).
struct Kapsam {
    QString kod;
    QString baslik;
    QString ipucu;
};
// "Yalnız bu faturaya" and "Bu carinin bütün faturalarına (kural)".
QList<Kapsam> varsayilan_kapsamlar();

// What a picker callback answers: the fresh legs (nothing: the write failed, the table stays),
// the problems, a message and whether it succeeded (nothing counts as success).
struct SeciciSonucu {
    std::optional<QList<KayitBacagi>> bacaklar;
    QStringList sorunlar;
    QString mesaj;
    std::optional<bool> basari;
    bool basarili() const { return basari.value_or(true); }
};

// ---- Texts of the record, without a window ----

// The account cells of a leg: (code text, name text, missing).
struct HesapHucreleri {
    QString kod;
    QString ad;
    bool eksik = false;
};
HesapHucreleri hesap_hucreleri(const KayitBacagi& b, bool secilebilir);
// The leg name: the leg caption ("KDV %20", "Matrah %0 (KDV'siz)", …), for a bulk leg
// " · %d fatura" appended.
QString bacak_adi(const KayitBacagi& b);
// The tip of a selectable row by its role; in bulk mode with the "all marked invoices" ending.
QString varsayilan_ipucu(const KayitBacagi& b, bool toplu);
// The tooltip of a row's cells: `ipucu` (the caller's or the default tip) when selectable;
// the missing sentence when not selectable and missing; with the account dump of a bulk leg
// whose accounts differ or are partly missing first.
QString satir_ipucu(const KayitBacagi& b, bool secilebilir, const QString& ipucu);
// The status line: (text, style role "uyari" or "basari").
std::pair<QString, QString> durum_metni(int bacak_sayisi, const QStringList& sorunlar, bool toplu,
                                        const QString& tam_metni = {});

class FaturaKaydiDiyalogu : public QDialog {
    Q_OBJECT
public:
    using Secici = std::function<std::optional<SeciciSonucu>(const QString& rol, const std::optional<double>& oran,
                                                             const QString& kapsam, QWidget* pencere)>;
    using KalanSecici = std::function<std::optional<SeciciSonucu>(const QString& tur, const QString& kapsam, QWidget* pencere)>;

    FaturaKaydiDiyalogu(const Json& kayit, const QList<KayitBacagi>& bacaklar, const QStringList& sorunlar,
                        QWidget* ust = nullptr, Secici secici = {}, const QList<Kapsam>& kapsamlar = {},
                        const QString& varsayilan = {}, const QString& odak = {}, const QString& baslik = {},
                        const QString& kunye = {}, bool toplu = false, std::function<QString(const KayitBacagi&)> bacak_adi = {},
                        std::function<QString(const KayitBacagi&)> ipucu = {}, const QString& tam_metni = {},
                        const QString& kural_metni = {}, const std::optional<QPair<double, QString>>& kalan = std::nullopt,
                        KalanSecici kalan_secici = {});

    QString kapsam() const;
    void odak_sec(const QString& rol);
    std::optional<SeciciSonucu> bacak_sec(int satir);
    std::optional<SeciciSonucu> kalan_sec(const QString& tur);

    QList<KayitBacagi> bacaklar;
    QStringList sorunlar;
    bool toplu = false;
    // The row whose leg the picker callback is choosing for, while it runs; -1 otherwise.
    int secilen_satir = -1;
    double borc_toplami = 0, alacak_toplami = 0;

    QLabel* baslik_etiketi;
    QLabel* kunye_etiketi;
    QTableWidget* tablo;
    QLabel* kapsam_etiketi;
    QMap<QString, QRadioButton*> kapsam_dugmeleri;
    QWidget* kalan_satiri;
    QLabel* kalan_etiketi;
    QComboBox* kalan_kutusu;
    QLabel* sonuc;
    QLabel* durum;
    QScrollArea* not_alani;  // the result and status lines, a few lines high, scrolling
    QPushButton* kural_dugme;
    QPushButton* kapat;

private:
    void doldur();
    void sonuc_goster(const SeciciSonucu& s);
    Secici secici_;
    KalanSecici kalan_secici_;
    std::function<QString(const KayitBacagi&)> bacak_adi_;
    std::function<QString(const KayitBacagi&)> ipucu_;
    QString tam_metni_;
};

} // namespace arayuz::diyalog_fatura_kaydi
