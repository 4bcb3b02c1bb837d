#pragma once
// The bank account dialog: one bank account of a company defined ("Banka Ekle") or changed
// ("Banka Düzenle"), with its POS commission section. It writes no file: it keeps its result
// fields current and returns the POS request; the caller hands both to the company store.
//
// Four rules shape it: one accounting code belongs to one bank account of the company;
// account codes are chosen from the chart's leaves, never typed; a suggestion never overwrites
// typed text; the field that blocks saving is framed red besides the sentence below the form.
//
// What the dialog decides (problems in order, marked fields, the summary, free 102 codes,
// suffix rules, the IBAN check) is one pure function over a plain input record
// (`degerlendir`), tested without a window; the dialog only draws its answer.
#include "Altyapi/json_yazici.h"
#include "Cekirdek/firma/firma.h"

#include <QDialog>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace arayuz {

namespace diyalog_banka {

using HesapCifti = QPair<QString, QString>;
using Json = altyapi::Json;

// Hint words of a temporary account's code and name.
const QStringList& _GECICI_IPUCU();
// The example IBAN of the IBAN field (bank code 00099: no bank; correct check digits).
inline const QString ORNEK_IBAN = QStringLiteral("TR75 0009 9000 0000 1234 5678 90");

// The fields the evaluation can mark.
enum class Alan { banka, iban, kod, doviz, gecici, belge, ek, pos_gider, pos_giris, pos_belge };

// What the evaluation reads.
struct Girdi {
    bool plan_var = false;
    QList<HesapCifti> yapraklar;         // the chart's leaves in code order
    QMap<QString, QString> kullanilan;   // code of another account -> its bank name
    QSet<QString> kullanilan_ekler;      // the other accounts' suffixes
    bool bos_ek_uyarisi = false;         // an empty suffix warns (the account is not the main one)
    QString banka_adi, iban;
    QString hesap_kodu, hesap_adi;
    QString varsayilan_kod, varsayilan_ad;
    QString belge_turu;
    QString fis_eki;
    bool doviz = false;
    QString para_birimi;  // "TRY", a currency code, or empty for a foreign account without one
    // POS section.
    bool pos_acik = false;      // box ticked with a pattern
    bool pos_silinecek = false; // box unticked while a definition exists
    QString pos_gider_kod, pos_giris_kod, pos_belge_turu;
    int pos_sayisi = 0;
    double pos_komisyon = 0.0;
};

struct Degerlendirme {
    QStringList sorunlar;  // each without the leading "⚠ "
    QSet<Alan> isaretli;
    QStringList ozet;      // summary lines when there is no problem
    bool tamam() const { return sorunlar.isEmpty(); }
    // The information area's text.
    QString metin() const;
};

Degerlendirme degerlendir(const Girdi& g);

// With the blanks removed: 26 characters, "TR" and 24 digits (the check digits are not
// computed). Upper-cased first, so "tr" passes.
bool iban_gecerli(const QString& iban);
// Runs of blanks made one blank, upper-cased.
QString iban_duzelt(const QString& iban);
// The leaves under 102 that no other account uses, in chart order, at most `en_cok`.
QStringList bos_102_kodlari(const QList<HesapCifti>& yapraklar, const QMap<QString, QString>& kullanilan, int en_cok = 4);
// The note beside the suffix field.
QString ek_notu(const QString& fis_eki);
// The POS summary "%d POS hareketi · %s TL komisyon (%%%.2f)".
QString desen_ozeti(int pos_sayisi, double komisyon, double oran);

// The picker as the bank screens open it: choices, label, title and the search's first text.
// A test hook answers instead of the modal picker.
struct SecimIstegi {
    QList<HesapCifti> secenekler;
    QString etiket;
    QString baslik;  // the picker's own title when empty
    QString arama;
    QString sec_metni = QStringLiteral("Bu Hesabı Seç");
};
using SecimKancasi = std::function<std::optional<HesapCifti>(const SecimIstegi&)>;
SecimKancasi& secim_kancasi();
std::optional<HesapCifti> hesap_sec(const SecimIstegi& istek, QWidget* ust);

} // namespace diyalog_banka

// The temporary account to suggest for a new account of `firma`: the most frequent temporary
// account of its other accounts that is a leaf of the chart (a tie to the first counted),
// else the first 329 leaf whose code and name name a hint word; none otherwise.
std::optional<diyalog_banka::HesapCifti> gecici_onerisi(const cekirdek::firma::Firma& firma,
                                                        const QMap<QString, QString>& plan,
                                                        const QList<diyalog_banka::HesapCifti>& yaprak);
// An account choice button (object name `hesapSec`, code font, the tooltip given).
QPushButton* _hesap_dugmesi(const QString& ipucu, QWidget* ust = nullptr);
// Writes a choice on the button: the empty-choice text, or code, two blanks and name, and
// "   (hesap planında yok)" when the code is not in `plan`.
void _hesap_dugmesi_yaz(QPushButton* dugme, const QString& kod, const QString& ad, const QMap<QString, QString>& plan);
// The display form of a stored IBAN in groups of four; the text unchanged when no IBAN can be
// cut from it.
QString _iban_goster(const QString& metin);

// The POS request of the dialog.
struct PosIstegi {
    QString tur = QStringLiteral("yok");  // "yok", "aynen", "yaz", "sil"
    diyalog_banka::HesapCifti gider, pos_girisleri;
    diyalog_banka::Json desen;
    QString belge_turu;
    QString yol;  // "sil": the POS rule file
};

class BankaDiyalogu : public QDialog {
    Q_OBJECT
public:
    BankaDiyalogu(const cekirdek::firma::Firma& firma, QWidget* ust = nullptr,
                  const std::optional<cekirdek::firma::BankaDetay>& detay = std::nullopt);

    // ---- Result fields ----
    QString banka_adi;
    QString iban;
    QString hesap_kodu, hesap_adi;
    QString varsayilan_kod, varsayilan_ad;
    QString belge_turu = QStringLiteral("MF");
    QString fis_eki;
    QString para_birimi = QStringLiteral("TRY");

    bool duzenleme = false;
    QString duzenlenen_kod;

    PosIstegi pos_istegi() const;
    void tur_ayarla(const QString& para_birimi);

    // ---- Widgets ----
    QLineEdit* giris_banka;
    QLineEdit* giris_iban;
    QPushButton* dugme_kod;
    QRadioButton* radyo_tl;
    QRadioButton* radyo_doviz;
    QComboBox* kutu_doviz;
    QPushButton* dugme_gecici;
    QLineEdit* giris_belge;
    QLineEdit* giris_ek;
    QLabel* ek_notu;
    QCheckBox* kutu_pos;
    QPushButton* dugme_pos_gider;
    QPushButton* dugme_pos_giris;
    QLineEdit* giris_pos_belge;
    QPushButton* dugme_desen;
    QLabel* pos_notu;
    QLabel* bilgi;
    QPushButton* dugme_tamam;
    QPushButton* dugme_vazgec;

    // ---- Inside, open for tests ----
    cekirdek::firma::Firma firma;
    bool plan_var = false;
    QMap<QString, QString> plan;
    QList<diyalog_banka::HesapCifti> yapraklar;
    QMap<QString, QString> kullanilan;
    std::optional<diyalog_banka::Json> desen;
    bool desen_yenilendi = false;
    QString pos_yolu;
    std::optional<cekirdek::firma::PosDetay> pos_tanimi;
    diyalog_banka::HesapCifti pos_gider, pos_giris;
    diyalog_banka::Degerlendirme son;

    void _hesap_sec();
    void _gecici_sec();
    void _pos_hesap_sec(bool gider);
    bool _desen_kesfet();
    void _deseni_yenile();
    void _degerlendir();

protected:
    // The notes' heights follow the font the style sheet gives, which applies only on showing.
    void showEvent(QShowEvent* e) override;

private:
    // The notes' and the IBAN field's minimums from the font the style sheet gives.
    void _en_azlari_kur();
    void _plani_yukle();
    void _duzenleme_doldur(const cekirdek::firma::BankaDetay& d);
    void _pos_doldur();
    void _kodu_uygula(const QString& kod, const QString& ad, bool kullanicidan);
    void _geciciyi_uygula(const QString& kod, const QString& ad);
    void _pos_kutusu(bool isaretli);
    void _pos_satirlari();
    void _desen_onerileri();
    bool _ek_uyarisi() const;
    QSet<QString> _diger_ekler() const;
    QFormLayout* form_;
    QString otomatik_banka_, otomatik_iban_;
    bool degerlendiriliyor_ = false;
};

} // namespace arayuz
