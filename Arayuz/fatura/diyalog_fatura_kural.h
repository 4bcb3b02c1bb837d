#pragma once
// The single rule dialog of the invoice accounting rules (when every condition holds, these
// accounts are written) and its two widgets that other screens reuse: the account button
// `_HesapDugmesi`, a push button that looks like an input field, holds one (code, name) choice
// and opens the program-wide account picker when pressed, and the condition row `_KosulSatiri`.
// The dialog writes nothing: its caller takes `kural()`, or `esleme()` and `cari_ara()`.
#include "Altyapi/json_yazici.h"
#include "Arayuz/ekstre/diyalog_oneri.h"

#include <QDialog>
#include <QList>
#include <QMap>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <tuple>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QVBoxLayout;

namespace arayuz::diyalog_fatura_kural {

using altyapi::Json;
using diyalog_oneri::HesapCifti;

// What a source callback offers the picker: (options, frequent accounts, suggestions).
using HesapKaynagi = std::tuple<QList<HesapCifti>, QList<HesapCifti>, QList<HesapCifti>>;

inline const QString HESAP_SEC_BOS = QStringLiteral("Hesap seç…");
inline const QString HESAP_DUGMESI_IPUCU = QStringLiteral(
    "Hesabı değiştirmek için tıklayın — arama, önerilenler ve bu firmada sık kullanılanlar pencerede en üstte.");
inline const QString BU_HESABI_SEC = QStringLiteral("Bu Hesabı Seç");
inline const QString FATURA_ONERI_BASLIGI = QStringLiteral("— BU FATURA İÇİN ÖNERİLENLER —");

// A window that recomputes what depends on its widgets' values (the hosting dialogs of the
// account button and the condition row implement it).
class Tazelenir {
public:
    virtual ~Tazelenir() = default;
    virtual void _tazele() = 0;
};
// Refreshes the top-level window of `w` when it is a `Tazelenir`.
void pencereyi_tazele(QWidget* w);

// What the account picker is opened with, and its answer.
struct HesapSecIstegi {
    QList<HesapCifti> secenekler, sik, oneriler;
    QString etiket;
    bool kaldirilabilir = false;
    QString oneri_basligi = FATURA_ONERI_BASLIGI;
    QString sec_metni = BU_HESABI_SEC;  // the select button's text
};
struct HesapSecCevabi {
    HesapCifti secim;
    bool kaldir = false;
};
// Opens the program-wide account picker modally; nothing when cancelled. Replaceable (tests
// answer it and see what it was given).
using HesapSecici = std::function<std::optional<HesapSecCevabi>(const HesapSecIstegi& istek, QWidget* ust)>;
HesapSecici& hesap_secici();

class _HesapDugmesi : public QPushButton {
    Q_OBJECT
public:
    _HesapDugmesi(const QList<HesapCifti>& secenekler, const QString& etiket, QWidget* ust = nullptr,
                  const QString& bos_metin = HESAP_SEC_BOS, std::function<HesapKaynagi()> kaynak = {});

    QList<HesapCifti> secenekler;
    QString etiket;     // the picker's top line
    QString bos_metin;  // caption while nothing is chosen
    std::function<HesapKaynagi()> kaynak;
    // Whether the picker offers removing a set choice (screens where a choice stays set turn it
    // off).
    bool kaldirilabilir = true;
    HesapCifti secim;

    // Sets the choice without a signal (filling a form).
    void ata(const QString& kod, const QString& ad);
    // Sets the choice as the user's and emits `degisti`.
    void sec(const QString& kod, const QString& ad);
    QString currentData() const { return secim.first; }

    // The picker over the options. Called on a click.
    void _tikla();

Q_SIGNALS:
    void degisti();

private:
    void yaziyi_kur();
};

// One condition in one line: field, search type, value, upper bound, "Çıkar".
class _KosulSatiri : public QWidget {
    Q_OBJECT
public:
    _KosulSatiri(const QList<QPair<QString, QString>>& alanlar, const Json& kosul_ = Json(), QWidget* ust = nullptr);

    QComboBox* alan;
    QComboBox* tip;
    QLineEdit* deger;
    QLineEdit* deger2;
    QPushButton* dugme_cikar;

    // {alan, tip, deger (not for "bos"), deger2 (only for "arasinda")}.
    Json kosul() const;
    void tipi_uygula();
};

// ---- The dialog's state as texts, without a window ----

// The captions of the incomplete conditions: the type's caption when the value is blank (not
// for "bos"), "arasında (üst sınır)" when the upper bound of "arasinda" is blank.
QStringList eksik_kosullar(const QList<Json>& kosullar);
struct KuralDurumu {
    QString metin;
    QString renk;  // #cf222e error, #5c7080 faded, #1a7f37 OK
    bool tamam = false;
};
// The status line and whether OK is enabled, for the scope ("kural", "fatura", "cari"), the
// rule (`kural()`), the manual mapping (`esleme()`) and whether the counterparty search text is
// missing in the "ara" mode.
KuralDurumu kural_durumu(const QString& kapsam, const Json& kural, const Json& esleme, bool arama_eksik);
// The live counter and its tooltip over the invoices for the rule (a direction condition
// added for `yon`).
std::pair<QString, QString> sayac_metni(const Json& kural, const QList<Json>& kayitlar, const QString& yon);

class FaturaKuralDiyalogu : public QDialog, public Tazelenir {
    Q_OBJECT
public:
    static inline const QString KAPSAM_KURAL = QStringLiteral("kural");
    static inline const QString KAPSAM_FATURA = QStringLiteral("fatura");
    static inline const QString KAPSAM_CARI_KURALLARI = QStringLiteral("cari");
    static inline const QString CARI_TARAMA = QStringLiteral("tarama");
    static inline const QString CARI_ARA = QStringLiteral("ara");
    static inline const QString CARI_KOD = QStringLiteral("kod");

    using HesapKaynakCagrisi = std::function<HesapKaynagi(const QString& rol)>;

    FaturaKuralDiyalogu(const QList<HesapCifti>& secenekler, const QList<QPair<QString, QString>>& alanlar,
                        const std::optional<Json>& kural = std::nullopt, const QList<Json>& kayitlar = {},
                        QWidget* ust = nullptr, const QString& yon = {}, const QString& baslik = {},
                        const QString& kapsam_secimi = {}, const QString& odak = {}, HesapKaynakCagrisi hesap_kaynagi = {});

    Json kural() const;
    Json esleme() const;
    Json cari_ara() const;
    QString kapsam() const;
    void kapsam_sec(const QString& kapsam);
    bool kabul = false;

    void _tazele() override;
    _KosulSatiri* kosul_ekle(const Json& kosul = Json());
    void kosul_cikar(_KosulSatiri* satir);

    QList<HesapCifti> secenekler;
    QString yon;
    QList<QPair<QString, QString>> alanlar;
    QList<Json> kayitlar;
    QList<_KosulSatiri*> satirlar;
    QMap<QString, QRadioButton*> kapsam_dugmeleri;

    QLineEdit* ad;
    QWidget* kosul_alani;
    QVBoxLayout* kosul_duzeni;
    QPushButton* ekle;
    QLabel* sayac;
    _HesapDugmesi* matrah;
    _HesapDugmesi* matrah0;
    QComboBox* cari_kip;
    QComboBox* cari_tip;
    QLineEdit* cari_metin;
    _HesapDugmesi* odeme;
    QComboBox* kdv_turu;
    QComboBox* diger_tur;
    _HesapDugmesi* diger;
    QLabel* durum;
    QPushButton* tamam;
    QPushButton* vazgec;
    QMap<QString, QLabel*> hedef_etiketleri;

private:
    // The window's parts, built once by the constructor.
    void _kapsam_kur(QVBoxLayout* dikey, const QString& kapsam_secimi);
    void _kosullari_kur(QVBoxLayout* dikey);
    void _hedefleri_kur(QVBoxLayout* dikey, const HesapKaynakCagrisi& hesap_kaynagi);
    void _alt_seridi_kur(QVBoxLayout* dikey, bool tek_kural);
    void _kuraldan_doldur(const std::optional<Json>& kural);
    void _odagi_goster(const QString& odak);
    void _baglantilari_kur();
    void kapsami_uygula();
    void cari_kip_uygula();
    bool kuruldu_ = false;
};

} // namespace arayuz::diyalog_fatura_kural
