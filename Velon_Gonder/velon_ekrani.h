#pragma once
// Velon's application window as the robot works in it: which entry of Velon's lists a company
// name means (the robot's only name decisions are `firma_esles` and `firma_uyuyor`, and several
// fitting entries always give no match), reading and switching the working company and period,
// whether the application is set up in a window, which tab holds it, the period-year rule and
// opening screens by their menu address. Also the command line's template finder and the dump
// folders of report runs.
//
// Velon's window is a frameset of named frames: `frm3` holds the screens, `frm4` the top bar
// with the company box `SirketCombo` and the period box `DonemCombo`. Every operation that
// walks frames returns with the driver at the top document.
#include "Velon_Gonder/sayfa.h"
#include "Velon_Gonder/surucu.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>

namespace velon_robot {

// Velon's two hosts: the sign-on host and the application host (base addresses without a
// trailing "/").
struct VelonAdresleri {
    QString giris;
    QString uygulama;
};
// The defaults of the settings `velon_giris_adresi` and `velon_uygulama_adresi`.
inline const VelonAdresleri VARSAYILAN_VELON_ADRESLERI{QStringLiteral("https://giris.velon.com.tr"),
                                                       QStringLiteral("https://uygulama.velon.com.tr")};
// The addresses of this run: the loopback override of the tests, else the settings (read once
// per run), else the defaults.
VelonAdresleri velon_adresleri();
// The sign-on login page.
QString GIRIS_URL();

// The company box: the working company's id (may be empty) and the [value, text] pairs in box
// order. Empty when no frame holds the box.
struct SirketKutusu {
    QString secili;
    QList<QPair<QString, QString>> secenekler;
    bool bos() const { return secili.isEmpty() && secenekler.isEmpty(); }
};

// One dropdown of a frame: its option texts (trimmed, empty ones dropped) and its selected text.
struct AcilirKutu {
    QStringList secenekler;
    QString secili;
};

// A frame's place: the child indexes from the top document.
using CerceveYolu = QList<int>;

// Clues to the open Velon account: `uye_no` (digits) and `kullanici` (one word), when read.
using HesapIpuclari = QMap<QString, QString>;

// The open account's customer list does not hold the company; the message is the name asked.
class FirmaYok : public std::runtime_error {
public:
    explicit FirmaYok(const QString& firma) : std::runtime_error(firma.toStdString()), firma_(firma) {}
    const QString& mesaj() const noexcept { return firma_; }

private:
    QString firma_;
};

// --- Names -------------------------------------------------------------------------------

// `_kat`, then every "_" a blank (a folder name written with underscores equals Velon's name).
QString _firma_kat(const QString& ad);
// Both fold to non-empty texts and either contains the other.
bool firma_uyuyor(const QString& hedef, const QString& secenek);
// The first words of the folded name longer than one character that are no legal-form words;
// a word is compared whole ("LTD." is a word of its own).
QStringList _ilk_kelimeler(const QString& ad, int adet = 3);
// (exact candidates, first-word candidates) in list order; equal texts are two candidates.
QPair<QStringList, QStringList> firma_adaylari(const QString& hedef, const QStringList& secenekler, int adet = 3);
// The one option the name means, or empty text: one exact candidate wins; several give none
// (first words are then not tried); with none, one first-word candidate wins.
QString firma_esles(const QString& hedef, const QStringList& secenekler, int adet = 3);
// The company a banner line names (between "Şu an" and "şirketinin"), or empty text.
QString banner_firmasi(const QString& banner);
// Whether at least `esik` of the options hold a letter (account codes do not).
bool ad_listesi_mi(const QStringList& secenekler, double esik = 0.6);
// The customer box among the dropdowns: the first whose selected text fits the banner's
// company, else the longest name list that is not a date list; else an empty list.
QStringList musteri_kutusunu_sec(const QList<AcilirKutu>& kutular, const QString& banner_firma);
// The text of the box option with this value, or empty text.
QString kutu_metni(const SirketKutusu& kutu, const QString& kimlik);
// The id is in the box and its option's text fits the target name both ways.
bool kimlik_gecerli_mi(const SirketKutusu& kutu, const QString& kimlik, const QString& hedef);

// --- Menu, addresses, years --------------------------------------------------------------

// A raw menu label without markup, entities and leading "|".
QString _menu_etiketi(const QString& ham);
// The address of the label (folded equality, never containment), skipping empty and
// "javascript:" addresses; empty text when none.
QString menu_adresi_bul(const QList<QPair<QString, QString>>& menu, const QString& etiket);
// Whether the address is a screen of Velon's application (not the sign-on pages, not the
// last sign-on step, not the application's own login page).
bool velon_uygulamasi_mi(const QString& adres);
// The asked period, else the current year.
QString hedef_yil_coz(const QString& donem, const QDate& bugun = QDate::currentDate());
// Whether Velon's open period year suits the job: no year read suits only a job that asked
// for none; else the year equals the target year.
bool acik_yil_uygun(const QString& acik_yil, const QString& donem, const QDate& bugun = QDate::currentDate());
// The four digits between square brackets of a window title ("ALFA [ 2026 ]"), or empty.
QString baslik_yili(const QString& baslik);

// --- On the driver -----------------------------------------------------------------------

// Calls `islem` in the top document and in every frame down to `derinlik` levels, never
// stopping early (a failing visitor is passed over).
void _frame_gez(Surucu& s, const std::function<void(const CerceveYolu& yol)>& islem, int derinlik = _DERINLIK);
// Every dropdown with at least 2 non-empty options, in walk order.
QList<AcilirKutu> _acilir_kutular(Surucu& s);
// The home page's line "Şu an … çalışıyorsunuz! …" with its blanks collapsed, or empty.
QString _banner(Surucu& s);
// The option texts of the customer box, or an empty list.
QStringList _firma_listesi(Surucu& s);
// The banner is found or the customer list is not empty.
bool _velon_arayuzu_hazir(Surucu& s);
HesapIpuclari _hesap_kimligi(Surucu& s);
// The company box of the first frame that holds it; empty when none.
SirketKutusu _sirket_kutusu(Surucu& s);
// Reads the box again every 0.7 s while it has no options, up to the limit; the last reading.
SirketKutusu _sirket_kutusu_bekle(Surucu& s, double sure_sn = 20);
// The working company's name: the box's selected option, else the title before "[".
QString _acik_firma_adi(Surucu& s, const std::optional<SirketKutusu>& kutu = std::nullopt);
// The open period year of the window title, or empty.
QString _donem_yili(Surucu& s);
// The years of the working company's periods as its period box `DonemCombo` lists them (the four
// digits of each option's text), in box order, each once; empty when no frame holds the box.
// Ends at the top document.
QStringList _donem_yillari(Surucu& s);
// The stop of a job whose year Velon does not open for the company: the year asked, the year
// open (empty: not read) and the job's own last words ("Rapor alınmadı.").
QString donem_acilamadi_metni(const QString& donem, const QString& acik_yil, const QString& son);
// One form submission, verified by the box; false on every failure of its own.
bool _firma_sec_hizli(Surucu& s, const QString& firma, const QString& donem, const QString& sirket_id);
// Switches to the company (fast, else the classic way through the box and "Tamam"). Raises
// `FirmaYok`, `ZamanAsimi` "firma listesi (müşteri kutusu) bulunamadı" or the click's failure;
// verifies nothing itself.
void _firma_sec_yap(Surucu& s, const QString& firma, const QString& donem, const QString& sirket_id);
// Submits the top bar's form directly; whether it was.
bool _form_gonder(Surucu& s);
// Opens a screen by its menu address in the content frame, ending once the frame's old
// document is gone (or after a screen's limit); `ZamanAsimi` when the menu has no such label
// or no frame takes it.
void _menuden_ac(Surucu& s, const QString& etiket);
// Switches to the tab of Velon's application (by address first, then by its interface) and
// repairs its frames; `ZamanAsimi` "Velon uygulama penceresi bulunamadı" at the limit.
void _velon_penceresine_gec(Surucu& s, double sure_sn = 90);

// --- Files -------------------------------------------------------------------------------

// A company named in plain letters: (company folder name, its one bank voucher file) under the
// data root's `Firmalar`; stops with its sentence otherwise.
QPair<QString, QString> sablon_bul(const QString& firma_arama);
// Makes the folder (with its parents; a failure passed over) and gives its path.
QString _dizin_ac(const QString& dizin);
// The dump folder of a report run, "rapor_<tur>_<time>" in the pruned run-folder root (not made).
QString _rapor_kayit_dizini(const QString& tur);

} // namespace velon_robot
