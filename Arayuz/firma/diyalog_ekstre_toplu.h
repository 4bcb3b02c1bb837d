#pragma once
// The bulk statement window: many statement files loaded into one company at once. It lists
// the files, proposes for each the bank account whose identity its text carries (green), or
// only whose bank name it shows (amber), shows what blocks a load or deserves a look, lets the
// user correct every assignment, optionally archives the accounts' produced vouchers first,
// loads the assigned files and either stops there ("Yalnız Yükle") or asks for the company's
// batch run ("Yükle ve Çalıştır"). A file carrying an IBAN no account has leads to the ordinary
// bank account dialog with that IBAN filled in.
//
// The light preview and the load run in threads of their own; the load is waited for in a
// local event loop during which every button is disabled and closing is refused. What needs no
// widget (a row's state text and colour, the status line, the accounts to archive, the
// progress text, the failure list) is a plain function below.
#include "Arayuz/ortak/test_kancalari.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/firma_banka.h"
#include "Cekirdek/firma/toplu_ekstre.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <utility>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace arayuz {

namespace isciler {
class IsYurutucu;
}

namespace diyalog_ekstre_toplu {

using cekirdek::toplu_ekstre::DosyaAdayi;

// Columns of the table.
enum Sutun { DOSYA = 0, DONEM, HAREKET, HESAP, DURUM, SUTUN_SAYISI };

// The text of a row's state cell and the palette colour it is written in.
struct DurumMetni {
    QString metin;
    QString renk;
    bool operator==(const DurumMetni&) const = default;
};
// First match wins: a blocking note, `degil`, `hesap_yok`, a warning note, `kontrol`,
// `eslesti`, otherwise (`secin`) the reason in the warning colour.
DurumMetni durum_metni(const DosyaAdayi& a);
// A row is loaded when it has an account, is a statement at all and nothing blocks it.
bool yuklenebilir(const DosyaAdayi& a);
// "%d dosya · %d hesaba atandı[ · %d ENGELLİ][ · %d hesap tanımsız] — atama açılır listeden
// değiştirilebilir; atanmayan satır yüklenmez."
QString durum_satiri(const QList<DosyaAdayi>& adaylar);
// Both load buttons: nothing blocked and at least one row loadable.
bool yukleme_acik(const QList<DosyaAdayi>& adaylar);
// The distinct account codes of the loadable rows whose account has active produced outputs
// in `isler`, in ascending code order.
QStringList arsivlenecek_hesaplar(const QList<DosyaAdayi>& adaylar, const cekirdek::firma::HesapIsleri& isler);
// The archive offer's text for `n` accounts.
QString arsiv_metni(int n);
// "Yükleniyor… %<yüzde> — <mesaj>".
QString ilerleme_metni(int yuzde, const QString& mesaj);
// The warning after a load in which some files failed: "%d dosya yüklendi, %d dosya
// yüklenemedi:" and one "· <ad> — <sebep>" line per failed file.
QString hatalar_metni(const cekirdek::toplu_ekstre::YuklemeSonucu& Y);
// An account list's entry "<kod> · <banka>".
QString hesap_ogesi(const cekirdek::firma::BankaHesabi& h);

} // namespace diyalog_ekstre_toplu

class TopluEkstreDiyalogu : public QDialog {
    Q_OBJECT
public:
    // `firma`: the company record (its key and accounts); with paths the preview starts at once.
    TopluEkstreDiyalogu(const cekirdek::firma::Firma& firma, const QStringList& yollar, QWidget* ust = nullptr);
    ~TopluEkstreDiyalogu() override;

    // ---- Results for the opener ----
    std::optional<cekirdek::toplu_ekstre::YuklemeSonucu> yukleme;  // none until a load has ended
    std::pair<int, int> arsivlenen{0, 0};                            // (accounts, files) archived first
    bool calistir_istendi = false;

    // ---- State, open for tests ----
    cekirdek::firma::Firma firma;
    QStringList yollar;
    QList<diyalog_ekstre_toplu::DosyaAdayi> adaylar;  // one per table row
    bool yukleniyor = false;
    int onizleme_sayisi = 0;  // previews that ended (with a list or a failure)

    // ---- Widgets ----
    QLabel* durum;
    QPushButton *dugme_tanimla, *dugme_plan, *dugme_muavin;
    QTableWidget* tablo;
    QCheckBox* kutu_arsiv;
    QPushButton *dugme_yalniz, *dugme_calistir, *dugme_vazgec;

    // The account list of a row.
    QComboBox* hesap_listesi(int satir) const;

    void onizle();
    void _onizleme_bitti(const QVariant& sonuc);
    void _onizleme_hatasi(const QString& cumle);
    void _tabloyu_kur();
    void _atama_degisti();
    void _durumlari_yaz();
    void _secim_degisti();
    void _arsiv_teklifi();
    QStringList _arsivlenecekler() const;
    void _banka_tanimla();
    void _plan_olarak_yukle();
    void _muavin_olarak_yukle();
    void _yukle(bool calistir);

    void done(int r) override;

protected:
    void closeEvent(QCloseEvent* olay) override;
    void keyPressEvent(QKeyEvent* olay) override;

private:
    int _secili_satir() const;
    void _yukleme_dugmeleri();
    void _bekle_ve_birak();
    QPointer<isciler::IsYurutucu> onizleme_;
    QPointer<isciler::IsYurutucu> yukleyici_;
    int nesil_ = 0;
};

// The bulk statement window for `firma` over `yollar`, as the main window opens it; a test hook
// of the dialog doors answers instead when one is set.
diyaloglar::TopluEkstreSonucu toplu_ekstre_ac(const cekirdek::firma::Firma& firma, const QStringList& yollar,
                                                          QWidget* ust);

} // namespace arayuz
