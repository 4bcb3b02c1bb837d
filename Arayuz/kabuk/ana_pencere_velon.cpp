// The main window's report jobs with Velon and the dispatcher of their results: learning from
// Velon's journal, the sub-ledger of the balance check, the cash sub-ledger of the cash check,
// connecting to Velon and the background session, and the relay of the job strip's steps.
// Screens only ask; each starter here checks the robot and the strip, makes a fresh private
// temporary folder, hands the job to the strip and keeps a request record until the strip's
// one `rapor_bitti` of the job reaches its handler. Everything runs on the GUI thread.
#include "Arayuz/kabuk/ana_pencere.h"

#include "Arayuz/ekstre/ekran_sonuc.h"
#include "Arayuz/ekstre/sekme_hesap_kontrol.h"
#include "Arayuz/entegrasyon/ekran_entegrasyon.h"
#include "Arayuz/firma/ekran_firma.h"
#include "Arayuz/firma/ekran_firmalar.h"
#include "Arayuz/firma/parca_ciktilar.h"
#include "Arayuz/firma/sekme_bankalar.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/modal.h"
#include "Arayuz/velon/parca_velon_is.h"
#include "Arayuz/ekstre/diyalog_kapilari.h"
#include "Cekirdek/banka/bakiye_kontrolu.h"
#include "Cekirdek/banka/hesap_kontrol.h"
#include "Cekirdek/banka/yevmiye.h"
#include "Cekirdek/beyanname/beyanname_takip.h"
#include "Cekirdek/belge/isletme_ogren.h"
#include "Cekirdek/firma/defter.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/velon_esleme.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/velon/velon_gonder.h"
#include "Cekirdek/velon/velon_sifre.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace arayuz {

namespace {

namespace pb = parca_bildirim;
namespace bk = cekirdek::bakiye_kontrolu;
namespace vg = cekirdek::velon_gonder;

const QString OK_ = QString::fromLatin1(pb::OK);
const QString UYARI_ = QString::fromLatin1(pb::UYARI);
const QString HATA_ = QString::fromLatin1(pb::HATA);
const QString STRIP_REDDETTI = QStringLiteral("Şu an başka bir Velon işi sürüyor.");
const QString KISA_AD_IPUCU = QStringLiteral(" Firmanın Velon'daki kısa adı kayıtlı değil — Firma Yönetimi › 'Düzenle…' ile girin.");
const QString AYRINTI = QStringLiteral("Yapılan iş › Ayrıntı");

// The job strip's cause without its own closing stop or dash.
QString sebep_govdesi(QString sebep) {
    // Strips stops, dashes and blanks from the end in any mix: "Oturum açılamadı. —" becomes
    // "Oturum açılamadı". A cause made up of these signs alone becomes empty, which the callers
    // take as no cause.
    sebep = sebep.trimmed();
    while (sebep.endsWith(u'.') || sebep.endsWith(u'—') || sebep.endsWith(u' ')) sebep.chop(1);
    return sebep;
}

// A failed download's cause after its first words: ": <the job strip's cause>", or where to
// read it when the robot gave none.
QString sebepli(const QString& ham) {
    const QString sebep = sebep_govdesi(ham);
    return sebep.isEmpty() ? QStringLiteral(" — sebep '%1'da").arg(AYRINTI) : QStringLiteral(": ") + sebep;
}

// An unknown company gives an empty path instead of an exception, so a caller that needs the
// folder has to test for it, as `_isletme_mi` does.
QString dizin_of(const QString& ad) {
    try {
        return cekirdek::firma::firma_dizini(ad);
    } catch (...) {
        return {};
    }
}

// A fresh private folder of the OS temporary folder with the prefix; empty when none can be made.
QString gecici_klasor(const QString& onek) {
    // The template's X's are replaced by random characters, so two jobs with the same prefix get
    // different folders. Automatic removal is turned off because the folder must outlive this
    // object; from then on the caller owns it and has to pass it to `_gecici_sil`.
    QTemporaryDir d(QDir(QDir::tempPath()).filePath(onek + QStringLiteral("XXXXXX")));
    if (!d.isValid()) return {};
    d.setAutoRemove(false);
    return d.path();
}

// The customer name for the robot: the stored Velon name, else the key with blanks.
QString musteri_adi(const QString& ad, const vg::Esleme& e) {
    // Without a stored name, a key such as "ORNEK_LTD" is sent as "ORNEK LTD". It is a guess from
    // the key, which is why failed downloads may add the hint about the short name.
    return e.musteri_adi.isEmpty() ? QString(ad).replace(QLatin1Char('_'), QLatin1Char(' ')) : e.musteri_adi;
}

// For messages only; the robot's arguments keep the date text as it was computed.
QString noktali(const QString& tarih) { return QString(tarih).replace(QLatin1Char('/'), QLatin1Char('.')); }

// Rule files as the same file: cleaned paths, without case only on Windows.
bool ayni_kural(const QString& a, const QString& b) {
#ifdef Q_OS_WIN
    const Qt::CaseSensitivity cs = Qt::CaseInsensitive;
#else
    const Qt::CaseSensitivity cs = Qt::CaseSensitive;
#endif
    // Separators and parts such as "./" are evened out before the comparison, so "x/./k.json" and
    // "x/k.json" are the same rule file. The file system is not asked, so links are not resolved.
    return QDir::cleanPath(QDir::fromNativeSeparators(a)).compare(QDir::cleanPath(QDir::fromNativeSeparators(b)), cs) == 0;
}

// Why a robot job cannot start now (the robot program missing, or the job strip busy with
// another job); empty when it can.
QString robot_engeli(const VelonIsSeridi* serit) {
    // A missing robot program is reported before a busy strip, since waiting would not help there.
    const auto [hazir, neden] = vg::robot_hazir();
    if (!hazir) return neden;
    return serit->calisiyor() ? VelonIsSeridi::MESGUL : QString();
}

} // namespace

void AnaPencere::_gecici_sil(const QString& dizin) {
    // The empty path must stop here: QDir takes it for the current directory, and the recursive
    // removal would then work on that. A folder already gone is no error, so calling this twice
    // does no harm.
    if (dizin.isEmpty() || !QFileInfo(dizin).isDir()) return;
    QDir(dizin).removeRecursively();
}

bool AnaPencere::_isletme_mi(const QString& ad) const {
    try {
        // A company whose folder or ledger type cannot be read counts as not being a business
        // ledger; `_velon_ogren` then goes on and meets the error when it reads the company
        // itself.
        const QString d = dizin_of(ad);
        return !d.isEmpty() && cekirdek::defter::turu(d) == cekirdek::defter::ISLETME;
    } catch (...) {
        return false;
    }
}

// ---- Dispatcher ------------------------------------------------------------------------------------

QString AnaPencere::rapor_isleyicisi(const QString& tur, bool mizan_bekliyor, bool kasa_bekliyor) {
    // Maps a job's type to the name of its handler from the arguments alone, without touching the
    // window. The two flags settle the types whose meaning depends on an open request.
    if (tur == cekirdek::beyanname_takip::RAPOR_TURU) return QStringLiteral("_beyanname_indi");
    if (tur == QLatin1String("fatura-entegrasyon")) return QStringLiteral("_fatura_velon_indi");
    if (tur == QLatin1String("entegrasyon")) return QStringLiteral("_entegrasyon_indi");
    if (tur == QLatin1String("gib-api-anahtari")) return QStringLiteral("_api_anahtar_velon_bitti");
    // A trial balance result has a handler only while someone waits for it; otherwise the empty
    // name makes the dispatcher drop it.
    if (tur == QLatin1String("mizan")) return mizan_bekliyor ? QStringLiteral("_cari_mizan_indi") : QString();
    if (tur == cekirdek::velon_sifre::RAPOR_TURU) return QStringLiteral("_cari_sifre_indi");
    if (tur == QLatin1String("yevmiye")) return QStringLiteral("_yevmiye_indi");
    // Matched by prefix, so types that add something after "fis-dokumu" come here too.
    if (tur.startsWith(QLatin1String("fis-dokumu")) || tur == QLatin1String("isletme-detay"))
        return QStringLiteral("_isletme_rapor_indi");
    if (tur == QLatin1String("hizli-fis")) return QStringLiteral("_isletme_aktarim_bitti");
    // The cash check and the balance check both run under "muavin". The cash request decides, so
    // `_kasa_istek` has to be set for exactly as long as a cash job is under way.
    if (tur == QLatin1String("muavin")) return kasa_bekliyor ? QStringLiteral("_kasa_muavin_indi") : QStringLiteral("_bakiye_muavin_indi");
    if (tur == QLatin1String("firma-listesi")) return QStringLiteral("_velon_firma_listesi_indi");
    if (tur == QLatin1String("musteri-listesi")) return QStringLiteral("_ofis_velon_listesi_indi");
    if (tur == QLatin1String("hesap-ekle")) return QStringLiteral("_hesap_ekle_yuklendi");
    if (tur == QLatin1String("hesap-plani")) return QStringLiteral("_plan_raporu_indi");
    return {};
}

void AnaPencere::_rapor_bitti(const QString& ad, const QString& tur, const QString& yol) {
    // A trial balance is awaited by a single request or by a queue, and either one is enough. The
    // names compared below must match those of `rapor_isleyicisi` letter for letter: a name
    // without a branch here ends without a message, and its request record stays.
    const QString h = rapor_isleyicisi(tur, !_mizan_istek.isEmpty() || bool(_mizan_sirasi), !_kasa_istek.isEmpty());
    if (h == QLatin1String("_beyanname_indi")) return _beyanname_indi(yol);
    if (h == QLatin1String("_fatura_velon_indi")) return _fatura_velon_indi(ad, yol);
    if (h == QLatin1String("_entegrasyon_indi")) return _entegrasyon_indi(yol);
    if (h == QLatin1String("_api_anahtar_velon_bitti")) return _api_anahtar_velon_bitti(yol);
    if (h == QLatin1String("_cari_mizan_indi")) return _cari_mizan_indi(yol);
    if (h == QLatin1String("_cari_sifre_indi")) return _cari_sifre_indi(yol);
    if (h == QLatin1String("_yevmiye_indi")) return _yevmiye_indi(ad, yol);
    if (h == QLatin1String("_isletme_rapor_indi")) return _isletme_rapor_indi(ad, tur, yol);
    if (h == QLatin1String("_isletme_aktarim_bitti")) return _isletme_aktarim_bitti(ad, yol);
    if (h == QLatin1String("_kasa_muavin_indi")) return _kasa_muavin_indi(ad, yol);
    if (h == QLatin1String("_bakiye_muavin_indi")) return _bakiye_muavin_indi(ad, yol);
    if (h == QLatin1String("_velon_firma_listesi_indi")) return _velon_firma_listesi_indi(yol);
    if (h == QLatin1String("_ofis_velon_listesi_indi")) return _ofis_velon_listesi_indi(yol);
    if (h == QLatin1String("_hesap_ekle_yuklendi")) return _hesap_ekle_yuklendi(ad, yol);
    if (h == QLatin1String("_plan_raporu_indi")) return _plan_raporu_indi(ad, yol);
}

// ---- Business ledger: learning from Velon and the quick-voucher transfer -----------------------------

void AnaPencere::_isletme_ogren_velon_istendi(const QString& ad) {
    // A job that did not start ends the learning at once, so no strip waits for it.
    if (!_isletme_ogren_velon(ad)) ekran_firma->isletme_ogrenme_bitti(ad);
}

bool AnaPencere::_isletme_ogren_velon(const QString& ad) {
    // The check comes before the folder is made, so a refusal leaves nothing to remove.
    if (const QString engel = robot_engeli(ciktilar->is_seridi); !engel.isEmpty()) {
        bildir(engel, UYARI_);
        return false;
    }
    const vg::Esleme e = vg::esleme_oku(dizin_of(ad));
    const QString gecici = gecici_klasor(QStringLiteral("velon_detay_"));
    if (gecici.isEmpty()) {
        bildir(QStringLiteral("%1 — geçici klasör açılamadı; öğrenme başlamadı.").arg(ad), UYARI_);
        return false;
    }
    // Leaves access to the owner alone, as the downloaded voucher details are written into this
    // folder.
    QFile::setPermissions(gecici, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString hedef = QDir(gecici).filePath(QStringLiteral("velon_detay.json"));
    // The job asks for the current calendar year only; vouchers of earlier years are not read.
    const QString yil = QString::number(QDate::currentDate().year());
    // The strip can still refuse after the check above. No result will arrive then, so the folder
    // is removed here.
    if (!ciktilar->is_seridi->rapor_baslat(ad, QStringLiteral("isletme-detay"), QStringLiteral("Fiş detayları · Velon"),
                                           musteri_adi(ad, e), hedef, e.sirket_id, {QStringLiteral("--yil"), yil})) {
        _gecici_sil(gecici);
        return false;
    }
    // Recorded once the strip has accepted. `_isletme_rapor_indi` takes the folder from this
    // record and removes it, so losing the record would leave the folder behind.
    _isl_ogren = QVariantMap{{QStringLiteral("ad"), ad}, {QStringLiteral("gecici"), gecici}};
    bildir(QStringLiteral("%1 — Velon'daki gelir ve gider fişleri okunuyor (her fişin şablon alanları); Velon'da hiçbir şey "
                          "değişmez. İlerleme alt çubukta.")
               .arg(ad),
           OK_);
    return true;
}

void AnaPencere::_isletme_rapor_indi(const QString& ad, const QString& tur, const QString& yol) {
    // The folder's path is taken out before the record is cleared; from here on this method alone
    // is responsible for removing it.
    const QString gecici = _isl_ogren.value(QStringLiteral("gecici")).toString();
    _isl_ogren.clear();
    const QString ALINAMADI = QStringLiteral("Velon'dan alınamadı (sebep 'Yapılan iş › Ayrıntı'da)");
    QStringList parcalar;
    // Turns a failure into a text of its own, so that a bad income file does not keep the expense
    // file from being learned.
    const auto ogret = [&](const QString& dosya, const QString& islem) -> QString {
        try {
            return cekirdek::isletme_ogren::ogren(ad, {dosya}, islem).ozet();
        } catch (...) {
            return QStringLiteral("öğrenilemedi — %1").arg(cekirdek::hata_metni::kullanici_cumlesi());
        }
    };
    try {
        // The detail job brings one file with both kinds, learned without a direction. The voucher
        // list jobs bring one workbook for each direction.
        if (tur == QLatin1String("isletme-detay")) {
            parcalar << (!yol.isEmpty() && QFileInfo(yol).isFile() ? ogret(yol, {}) : ALINAMADI);
        } else {
            // When the job gives no usable folder, the one from the record is searched instead, so
            // a workbook that did arrive is still learned.
            const QString klasor = !yol.isEmpty() && QFileInfo(yol).isDir() ? yol : gecici;
            // The direction makes the file name: "gelir" looks for "fis-dokumu-gelir.xlsx". A
            // missing workbook is reported under its own label while the other one is still tried.
            for (const auto& [islem, etiket] : {std::pair{QStringLiteral("gelir"), QStringLiteral("GELİR")},
                                                std::pair{QStringLiteral("gider"), QStringLiteral("GİDER")}}) {
                const QString dosya = klasor.isEmpty() ? QString()
                                                       : QDir(klasor).filePath(QStringLiteral("fis-dokumu-%1.xlsx").arg(islem));
                parcalar << QStringLiteral("%1: %2").arg(etiket, !dosya.isEmpty() && QFileInfo(dosya).isFile()
                                                                     ? ogret(dosya, islem)
                                                                     : ALINAMADI);
            }
        }
    } catch (...) {
        parcalar << QStringLiteral("öğrenilemedi — %1").arg(cekirdek::hata_metni::kullanici_cumlesi());
    }
    // Removed only after the learning, which reads its files from here.
    _gecici_sil(gecici);
    const QString metin = parcalar.join(QStringLiteral(" · "));
    // The level is read from the finished text, so these two words must stay the same as in the
    // messages above. One failed half is enough for a warning, even when the other half was
    // learned.
    const bool kotu = metin.contains(QStringLiteral("öğrenilemedi")) || metin.contains(QStringLiteral("alınamadı"));
    bildir(QStringLiteral("%1 — Velon'dan öğrenme: %2").arg(ad, metin), kotu ? UYARI_ : OK_);
    // Reached on success and on failure alike, as the page waits for this call to end its learning
    // state.
    ekran_firma->isletme_ogrenme_bitti(ad);
}

bool AnaPencere::_isletme_aktar(const QString& ad, const QString& csv_yol) {
    if (csv_yol.isEmpty() || !QFileInfo(csv_yol).isFile()) {
        bildir(QStringLiteral("CSV bulunamadı — önce üretin."), UYARI_);
        return false;
    }
    if (const QString engel = robot_engeli(ciktilar->is_seridi); !engel.isEmpty()) {
        bildir(engel, UYARI_);
        return false;
    }
    // The earlier transfer of this same CSV, if there was one. It does not block a new one but
    // puts a warning at the top of the question.
    const altyapi::Json kayit = cekirdek::isletme_ogren::aktarim_oku(ad, csv_yol);
    QString metin;
    if (kayit.is_object() && kayit.contains("zaman") && kayit["zaman"].is_string()) {
        const QString zaman = QString::fromStdString(kayit["zaman"].get<std::string>());
        // An uncertain transfer gets other words than a completed one: there the vouchers may or
        // may not exist, so the user is sent to look in Velon first. A record without a time text
        // adds no warning.
        if (cekirdek::isletme_ogren::aktarim_belirsiz_mi(kayit))
            metin = QStringLiteral("⚠ Bu CSV'nin %1 tarihli aktarımında Fiş Kes'e basıldı ama sonucu doğrulanamadı — fişler Velon'da "
                                   "KESİLMİŞ olabilir. Önce bu belgeleri Velon'un Gelir/Gider listesinde arayın: oradaysalar yeniden "
                                   "aktarmak MÜKERRER kayıt demektir.\n\n")
                        .arg(zaman);
        else
            metin = QStringLiteral("⚠ Bu CSV %1 tarihinde Velon'ya ZATEN aktarıldı — yeniden aktarmak MÜKERRER kayıt demektir.\n\n").arg(zaman);
    }
    metin += QStringLiteral("%1 firmasının Hızlı Fiş CSV'si Velon'ya yüklenecek ve doğrulanırsa FİŞLER KESİLECEK (geri "
                            "alınamaz).\n\n%2")
                 .arg(ad, QFileInfo(csv_yol).fileName());
    QMessageBox kutu(QMessageBox::Question, QStringLiteral("Velon'ya Aktar"), metin, QMessageBox::NoButton, this);
    QPushButton* aktar = kutu.addButton(QStringLiteral("Aktar ve Fiş Kes"), QMessageBox::AcceptRole);
    QPushButton* vazgec = kutu.addButton(QStringLiteral("Vazgeç"), QMessageBox::RejectRole);
    // Cutting vouchers cannot be undone, so neither Enter nor Escape may lead to it: both land on
    // the cancel button.
    kutu.setDefaultButton(vazgec);
    kutu.setEscapeButton(vazgec);
    modal::ac(kutu);
    if (kutu.clickedButton() != aktar) return false;
    return _isletme_aktarimi_baslat(ad, csv_yol, {});
}

bool AnaPencere::_isletme_aktarimi_baslat(const QString& ad, const QString& csv_yol, const QStringList& ek) {
    const vg::Esleme e = vg::esleme_oku(dizin_of(ad));
    // Unlike the downloads, the path given here is the CSV to upload and not a target in a
    // temporary folder, so a refusal has nothing to remove.
    if (!ciktilar->is_seridi->rapor_baslat(ad, QStringLiteral("hizli-fis"), QStringLiteral("Hızlı Fiş · Velon'ya"),
                                           musteri_adi(ad, e), csv_yol, e.sirket_id, ek)) {
        // A job started while the box was open: the user confirmed, so say why nothing runs.
        bildir(VelonIsSeridi::MESGUL, UYARI_);
        return false;
    }
    // Keeps the CSV's path for `_isletme_aktarim_bitti`, which stores the outcome under it; the
    // result itself brings only the company and the job's own path.
    _isl_aktar = QVariantMap{{QStringLiteral("ad"), ad}, {QStringLiteral("csv"), csv_yol}};
    bildir(QStringLiteral("%1 — Hızlı Fiş CSV'si Velon'ya aktarılıyor. İlerleme alt çubukta.").arg(ad), OK_);
    return true;
}

bool AnaPencere::_isletme_listesiz_sor(const QString& ad, const QString& csv_yol) {
    // This question comes after a failed job, and the CSV may have been removed or moved
    // meanwhile.
    if (!QFileInfo(csv_yol).isFile()) return false;
    QMessageBox kutu(QMessageBox::Question, QStringLiteral("Mükerrer kontrolü yapılamadı"),
                     QStringLiteral("%1 — Velon'un Gelir/Gider listesi okunamadı: bu CSV'deki belgelerin Velon'da zaten kesilip "
                                    "kesilmediği denetlenemedi. Velon'da hiçbir şey değişmedi.\n\nBu belgeleri Velon'un Gelir/Gider "
                                    "listesinde kendiniz arayın: oradaysalar yeniden aktarmak MÜKERRER kayıt demektir.\n\nDenetim "
                                    "yapılmadan aktarılıp FİŞLER KESİLSİN mi? (geri alınamaz)\n\n%2")
                         .arg(ad, QFileInfo(csv_yol).fileName()),
                     QMessageBox::NoButton, this);
    QPushButton* aktar = kutu.addButton(QStringLiteral("Denetimsiz Aktar ve Fiş Kes"), QMessageBox::AcceptRole);
    QPushButton* vazgec = kutu.addButton(QStringLiteral("Vazgeç"), QMessageBox::RejectRole);
    kutu.setDefaultButton(vazgec);
    kutu.setEscapeButton(vazgec);
    modal::ac(kutu);
    if (kutu.clickedButton() != aktar) return false;
    // The extra argument makes the robot go on without the duplicate check. It is passed from this
    // place alone, after the user has agreed to exactly that.
    return _isletme_aktarimi_baslat(ad, csv_yol, {vg::HIZLI_FIS_LISTESIZ});
}

QString AnaPencere::_isletme_ozet_satiri(const QString& gunluk) {
    QString ozet;
    // Later lines overwrite earlier ones, so the last "[OK]" line wins. "[OK] 12 fiş kesildi"
    // gives "12 fiş kesildi", the four characters of the mark being cut off; a log without such a
    // line gives an empty text.
    for (const QString& s : gunluk.split(QLatin1Char('\n')))
        if (s.startsWith(QLatin1String("[OK]"))) ozet = s.mid(4).trimmed();
    return ozet;
}

void AnaPencere::_isletme_aktarim_bitti(const QString& ad, const QString& yol) {
    // Read before the record is cleared. It is empty when no transfer was recorded, and the
    // branches below allow for that.
    const QString csv = _isl_aktar.value(QStringLiteral("csv")).toString();
    _isl_aktar.clear();
    if (!yol.isEmpty()) {
        // The robot's summary is taken from the strip's log as it stands now, so this has to
        // happen before another job writes there.
        const QString ozet = _isletme_ozet_satiri(ciktilar->is_seridi->kayit_alani->toPlainText());
        // The transfer is noted so that `_isletme_aktar` can warn when the same CSV is sent again.
        // Without a recorded path the job's own path serves as the key.
        cekirdek::isletme_ogren::aktarim_yaz(ad, csv.isEmpty() ? yol : csv, ozet);
        const QString metin = ozet.isEmpty() ? QStringLiteral("Velon'ya aktarıldı.") : ozet;
        ciktilar->is_seridi->sonuc_bildir(metin);
        bildir(QStringLiteral("%1 — %2").arg(ad, metin), OK_);
    } else {
        // A job without a path has failed. What follows depends on how far it got: after the
        // cutting began the outcome is uncertain, before it the question without the duplicate
        // check may be offered.
        const QString sebep = ciktilar->is_seridi->son_sebep();
        // After "Fiş Kes" a failed job may have cut: the next transfer of this CSV asks first.
        if (ciktilar->is_seridi->kesim_basladi && !csv.isEmpty())
            cekirdek::isletme_ogren::aktarim_belirsiz_yaz(ad, csv, sebep);
        bildir(QStringLiteral("%1 — Velon'ya aktarılamadı: %2")
                   .arg(ad, sebep.isEmpty() ? QStringLiteral("sebep 'Yapılan iş › Ayrıntı'da") : sebep),
               UYARI_);
        // Velon's lists could not be read before the upload: nothing went up; the user may go
        // on without the duplicate check, asked once the strip has ended this job.
        if (!csv.isEmpty() && !ciktilar->is_seridi->kesim_basladi && !ciktilar->is_seridi->kullanici_durdurdu &&
            sebep.startsWith(vg::HIZLI_FIS_LISTE_OKUNAMADI))
            QTimer::singleShot(0, this, [this, ad, csv] { _isletme_listesiz_sor(ad, csv); });
    }
    // The page is released here too, whichever way the transfer ended. The question about a
    // transfer without the check comes later, from the timer.
    ekran_firma->isletme_ogrenme_bitti(ad);
}

void AnaPencere::_plan_adimi(const QString& mesaj) {
    // The strip's steps of a client card's job go through the status relay to the card.
    if (_mizan_sirasi || _sifre_isi) return _is_durumu(mesaj);
    // A recorded integration run's steps go to the board.
    if (!_entegrasyon_istek.isEmpty()) return ekran_entegrasyon->is_adimi(mesaj);
    // Drops the part before the first " — ", whose three characters give the +3: "Firma — Giriş
    // yapılıyor" has it at 5, so the text from 8 on, "Giriş yapılıyor", is kept. A message without
    // the dash is passed on whole.
    const qsizetype ayrac = mesaj.indexOf(QStringLiteral(" — "));
    const QString adim = ayrac < 0 ? mesaj : mesaj.mid(ayrac + 3);
    // Company management's chart job of a company takes the step; the account-add chain's
    // upload has its own wording (`_is_durumu`).
    const bool yukleme = _hesap_ekle_istek && _hesap_ekle_istek->asama == QLatin1String("yukle");
    if (ekran_firmalar && !yukleme && !ekran_firmalar->_plan_isi.isEmpty())
        ekran_firmalar->plan_isi_durumu(ekran_firmalar->_plan_isi, adim);
}

// ---- Journal ---------------------------------------------------------------------------------------

bool AnaPencere::_velon_ogren(const QString& ad) {
    // The refusals run from the ledger type to the robot, the company and its chart, and all come
    // before the dialog, so the user does not choose months for a job that cannot start.
    if (_isletme_mi(ad)) {
        bildir(cekirdek::yevmiye::ISLETME_MESAJI, UYARI_);
        return false;
    }
    if (const QString engel = robot_engeli(ciktilar->is_seridi); !engel.isEmpty()) {
        bildir(engel, UYARI_);
        return false;
    }
    cekirdek::firma::Firma f;
    try {
        f = cekirdek::firma::firma_bilgisi(ad);
    } catch (...) {
        bildir(QStringLiteral("%1 — %2").arg(ad, cekirdek::hata_metni::kullanici_cumlesi()), HATA_);
        return false;
    }
    if (f.plan_yolu.isEmpty()) {
        bildir(QStringLiteral("%1 için önce hesap planını yükleyin (ya da 'Planı Velon'dan Al') — öğrenme hesap kodu yazar.").arg(ad),
               UYARI_);
        return false;
    }
    const diyaloglar::VelonOgrenSonucu secim = diyaloglar::velon_ogren(f, this);
    if (!secim.kabul) return false;
    // The robot takes one first and one last date, so the chosen months are turned into a range.
    // The months themselves are kept in the record for the analysis.
    const auto [ilk, son] = cekirdek::yevmiye::ay_araligi(secim.aylar);
    const QString gecici = gecici_klasor(QStringLiteral("velon_yevmiye_"));
    if (gecici.isEmpty()) {
        bildir(QStringLiteral("%1 — geçici klasör açılamadı; yevmiye istenmedi.").arg(ad), HATA_);
        return false;
    }
    const vg::Esleme e = vg::esleme_oku(dizin_of(ad));
    const QString hedef = QDir(gecici).filePath(QStringLiteral("yevmiye_velon.xlsx"));
    // The strip was free before the dialog, but another job may have started while it was open, so
    // this refusal can really happen and is told to the user.
    if (!ciktilar->is_seridi->rapor_baslat(ad, QStringLiteral("yevmiye"), QStringLiteral("Yevmiye · Velon"), musteri_adi(ad, e), hedef,
                                           e.sirket_id, {QStringLiteral("--tarih-ilk"), ilk, QStringLiteral("--tarih-son"), son})) {
        _gecici_sil(gecici);
        bildir(STRIP_REDDETTI, UYARI_);
        return false;
    }
    // The months and the account are needed only once the journal has arrived. `esleme` notes
    // whether a Velon name was stored at the start, so that a failure can point to the missing
    // short name.
    _yev_secim = QVariantMap{{QStringLiteral("aylar"), secim.aylar},
                             {QStringLiteral("hesap"), secim.hesap},
                             {QStringLiteral("gecici"), gecici},
                             {QStringLiteral("esleme"), !e.musteri_adi.isEmpty()}};
    bildir(QStringLiteral("%1 — %2 – %3 yevmiyesi Velon'dan isteniyor (Velon'da hiçbir şey değişmez). İlerleme alt çubukta.")
               .arg(ad, noktali(ilk), noktali(son)),
           OK_);
    return true;
}

void AnaPencere::_yevmiye_indi(const QString& ad, const QString& yol) {
    const QString gecici = _yev_secim.value(QStringLiteral("gecici")).toString();
    if (yol.isEmpty()) {
        // Read before the record is cleared. Without a record it counts as true, so the hint about
        // the short name appears only when that name is known to be missing.
        const bool esleme = _yev_secim.value(QStringLiteral("esleme"), true).toBool();
        _gecici_sil(gecici);
        _yev_secim.clear();
        // The robot's cause when the strip knows it, and the pointer to the strip's detail always.
        const QString sebep = sebep_govdesi(ciktilar->is_seridi->son_sebep());
        bildir(QStringLiteral("%1 — yevmiye Velon'dan alınamadı%2; sebep '%3'da.%4")
                   .arg(ad, sebep.isEmpty() ? QString() : QStringLiteral(": ") + sebep, AYRINTI, esleme ? QString() : KISA_AD_IPUCU),
               HATA_);
        return;
    }
    // The strip speaks of the download as done, while the folder must stay: the analysis started
    // next still reads the file in it.
    ciktilar->is_seridi->sonuc_bildir(QStringLiteral("Yevmiye indi — analiz ediliyor"));
    // The analysis' result handler removes the folder and clears the record; when it cannot
    // start, its refusal was posted and the download goes now.
    if (!yevmiye_baslat(ad, yol, _yev_secim.value(QStringLiteral("aylar")).toStringList(),
                        _yev_secim.value(QStringLiteral("hesap")).toString())) {
        _gecici_sil(gecici);
        _yev_secim.clear();
    }
}

// ---- Balance check sub-ledger -----------------------------------------------------------------------

void AnaPencere::_bakiye_velon(const QString& ad, const QString& kural_yolu) {
    // Refusals go to the panel's `bakiye_velon_bitti` and not to the window's message, because the
    // panel is waiting for an answer to its request.
    ekran_sonuc::EkranSonuc* panel = ekran_firma->sekme_bankalar->sonuc;
    if (const QString engel = robot_engeli(ciktilar->is_seridi); !engel.isEmpty()) return panel->bakiye_velon_bitti(engel);
    const std::pair<QString, QString> aylar = panel->bakiye_aylari();
    std::shared_ptr<bk::Donem> d;
    try {
        bicim::bekleme_imleci imlec;
        // The period is worked out once and kept in the request through the shared pointer, so the
        // file is later read against the same period it was ordered for.
        d = std::make_shared<bk::Donem>(bk::donem(ad, kural_yolu, aylar.first, aylar.second));
    } catch (...) {
        return panel->bakiye_velon_bitti(cekirdek::hata_metni::kullanici_cumlesi());
    }
    const auto [ilk, son] = bk::muavin_araligi(*d);
    const QString gecici = gecici_klasor(QStringLiteral("velon_muavin_"));
    if (gecici.isEmpty()) return panel->bakiye_velon_bitti(QStringLiteral("Geçici klasör açılamadı; muavin istenmedi."));
    const vg::Esleme e = vg::esleme_oku(dizin_of(ad));
    const QString hedef = QDir(gecici).filePath(QStringLiteral("muavin_velon.xlsx"));
    // The same code as first and last account limits the report to this one account. The year
    // argument comes from the start of the period, not from today.
    const QStringList ek{QStringLiteral("--hesap-ilk"), d->hesap_kodu, QStringLiteral("--hesap-son"), d->hesap_kodu,
                         QStringLiteral("--tarih-ilk"), ilk,           QStringLiteral("--tarih-son"), son,
                         QStringLiteral("--donem"),     QString::number(d->bas.year())};
    if (!ciktilar->is_seridi->rapor_baslat(ad, QStringLiteral("muavin"), QStringLiteral("Muavin · Velon · %1").arg(d->hesap_kodu),
                                           musteri_adi(ad, e), hedef, e.sirket_id, ek)) {
        _gecici_sil(gecici);
        return panel->bakiye_velon_bitti(STRIP_REDDETTI);
    }
    // Besides the folder, the rule file and the months are kept, so that the handler can tell
    // whether the panel still shows what was asked for.
    _bakiye_istek = BakiyeIstegi{ad, kural_yolu, gecici, d, aylar, !e.musteri_adi.isEmpty()};
    bildir(QStringLiteral("%1 — %2 muavini Velon'dan isteniyor (%3 – %4, Velon'da hiçbir şey değişmez).")
               .arg(ad, d->hesap_kodu, noktali(ilk), noktali(son)),
           OK_);
}

void AnaPencere::_bakiye_muavin_indi(const QString& ad, const QString& yol) {
    // Takes the request and empties the member in one step, so that even an early return below
    // leaves no old request for the next result.
    const std::optional<BakiyeIstegi> istek = std::exchange(_bakiye_istek, std::nullopt);
    // Removes the folder when the method is left, by whichever return. The workbook is therefore
    // there until the reading has ended, and no branch has to think of the removal.
    struct Sil {
        QString yol;
        ~Sil() { AnaPencere::_gecici_sil(yol); }
    } sil{istek ? istek->gecici : QString()};
    ekran_sonuc::EkranSonuc* panel = ekran_firma->sekme_bankalar->sonuc;
    if (yol.isEmpty()) {
        const QString sebep = ciktilar->is_seridi->son_sebep();
        // The hint about the short name is added only when a request exists and was sent without a
        // stored Velon name.
        const QString ipucu = istek && !istek->esleme ? KISA_AD_IPUCU : QString();
        return panel->bakiye_velon_bitti(
            QStringLiteral("Muavin Velon'dan alınamadı%1.%2 Velon'daki bakiyeyi kutuya elle de yazabilirsiniz.")
                .arg(sebepli(sebep), ipucu));
    }
    bk::Donem d;
    bk::VelonMuavini m;
    try {
        bicim::bekleme_imleci imlec;
        // Without a request the period is worked out again from the company and an empty rule
        // path.
        d = istek && istek->donem ? *istek->donem : bk::donem(ad, istek ? istek->kural_yolu : QString());
        m = bk::velon_muavinden(yol, d);
    } catch (...) {
        // The download itself succeeded, so the strip's line is corrected to a reading error,
        // while the panel gets the cause.
        ciktilar->is_seridi->sonuc_bildir(QStringLiteral("Muavin okunamadı"), true);
        return panel->bakiye_velon_bitti(cekirdek::hata_metni::kullanici_cumlesi());
    }
    // The opening figure is the balance at the end of the day before the period: for a period that
    // starts on the first of a month, the last day of the month before.
    const QString tarih = d.onceki_gun().toString(QStringLiteral("dd.MM.yyyy"));
    ciktilar->is_seridi->sonuc_bildir(QStringLiteral("Velon %1 bakiyesi: %2 TL").arg(tarih, bicim::para(m.acilis)));
    // The user may have moved on while the robot worked. Company, rule file and months must all
    // match the request; otherwise the balance is only told in a message, so it is not checked
    // against another account or period.
    const auto hesap = panel->_bakiye_hesap();
    const bool ayni = istek && hesap && hesap->first == istek->ad && ayni_kural(hesap->second, istek->kural_yolu) &&
                      panel->bakiye_aylari() == istek->aylar;
    if (!ayni) {
        bildir(QStringLiteral("%1 — Velon'daki %2 bakiyesi %3 TL (panelde hesap ya da dönem değiştiği için kontrol gösterilmedi).")
                   .arg(ad, tarih, bicim::para(m.acilis)),
               UYARI_);
        return;
    }
    // The panel makes the comparison with Velon's opening balance and net movement and marks Velon
    // as the source. No result means there is nothing to report.
    std::optional<bk::Sonuc> s = panel->bakiye_kontrol_et(m.acilis, bk::KAYNAK_VELON, m.donem_net);
    if (!s) return;
    if (!m.uyarilar.isEmpty()) {
        // The warnings found in the workbook are not known to the panel's check, so they are added
        // to its result and the result is drawn again.
        s->uyarilar += m.uyarilar;
        panel->_bakiye_goster(*s);
    }
    // The level follows whether the period agrees, not whether there are warnings: a period that
    // agrees stays OK even with warnings listed in the panel.
    bildir(QStringLiteral("%1 — bakiye kontrolü: %2").arg(ad, s->ozet()), s->donem_tutuyor() ? OK_ : UYARI_);
}

// ---- Cash sub-ledger ----------------------------------------------------------------------------------

void AnaPencere::_kasa_muavin(const QString& ad, const QString& kasa, const QVariant& bas, const QVariant& bit) {
    auto* sekme = ekran_firma->sekme_hesap;
    // As in the balance check, refusals go back to the tab that asked, so it does not go on
    // waiting.
    if (const QString engel = robot_engeli(ciktilar->is_seridi); !engel.isEmpty()) return sekme->istek_reddedildi(engel);
    const QDate b = bas.toDate(), s = bit.toDate();
    const auto [ilk, son] = cekirdek::hesap_kontrol::muavin_araligi(b, s);
    const QString gecici = gecici_klasor(QStringLiteral("velon_kasa_"));
    if (gecici.isEmpty()) return sekme->istek_reddedildi(QStringLiteral("Geçici klasör açılamadı; kasa muavini istenmedi."));
    const vg::Esleme e = vg::esleme_oku(dizin_of(ad));
    const QString hedef = QDir(gecici).filePath(QStringLiteral("kasa_muavin.xlsx"));
    // One account again, given as both ends of the range, with the year of the first day as the
    // period.
    const QStringList ek{QStringLiteral("--hesap-ilk"), kasa, QStringLiteral("--hesap-son"), kasa,
                         QStringLiteral("--tarih-ilk"), ilk,  QStringLiteral("--tarih-son"), son,
                         QStringLiteral("--donem"),     QString::number(b.year())};
    // Set before the start: the record decides which handler takes the "muavin" result.
    _kasa_istek = QVariantMap{{QStringLiteral("ad"), ad}, {QStringLiteral("gecici"), gecici}};
    if (!ciktilar->is_seridi->rapor_baslat(ad, QStringLiteral("muavin"), QStringLiteral("Kasa muavini · Velon · %1").arg(kasa),
                                           musteri_adi(ad, e), hedef, e.sirket_id, ek)) {
        // The record has to go when no job runs: left in place, it would send the next balance
        // check's "muavin" to the cash handler.
        _kasa_istek.clear();
        _gecici_sil(gecici);
        return sekme->istek_reddedildi(STRIP_REDDETTI);
    }
    bildir(QStringLiteral("%1 — %2 kasa muavini Velon'dan isteniyor (%3 – %4, Velon'da hiçbir şey değişmez).")
               .arg(ad, kasa, noktali(ilk), noktali(son)),
           OK_);
}

void AnaPencere::_kasa_muavin_indi(const QString& ad, const QString& yol) {
    // Emptied before anything else, so the next "muavin" result goes to the balance check again.
    // The folder's path lives on in the local copy and is removed on leaving.
    const QVariantMap istek = std::exchange(_kasa_istek, QVariantMap());
    struct Sil {
        QString yol;
        ~Sil() { AnaPencere::_gecici_sil(yol); }
    } sil{istek.value(QStringLiteral("gecici")).toString()};
    // The company that was asked for; without a record, the one the strip names.
    const QString istenen = istek.value(QStringLiteral("ad"), ad).toString();
    auto* sekme = ekran_firma->sekme_hesap;
    // The tab belongs to the company now on the page. When that has changed, its pending request
    // is dropped and the result is only mentioned, not shown under another company.
    if (ekran_firma->firma.ad.isEmpty() || ekran_firma->firma.ad != istenen) {
        sekme->bekleyen.reset();
        bildir(QStringLiteral("%1 — kasa muavini indi ama firma sayfası değişti; kontrol gösterilmedi.").arg(istenen), UYARI_);
        return;
    }
    // The tab gets the failure as well: an empty path together with the strip's cause. On success
    // the cause stays empty.
    sekme->muavin_indi(yol, yol.isEmpty() ? ciktilar->is_seridi->son_sebep() : QString());
    // The strip's summary needs an analysis. A workbook the tab could not analyse leaves the
    // strip's line as it was.
    if (!yol.isEmpty() && sekme->analiz) {
        const auto& a = *sekme->analiz;
        ciktilar->is_seridi->sonuc_bildir(a.ters_var() ? QStringLiteral("Kasa: %1 ters bakiye günü").arg(a.duzeltmeler.size())
                                                       : QStringLiteral("Kasa: ters bakiye yok"));
    }
}

// ---- Connecting --------------------------------------------------------------------------------------

void AnaPencere::_velon_baglan() {
    // Two separate things are needed, the robot program and stored sign-in details, and each
    // refusal tells the user which one is lacking. The program comes first, as the details are of
    // no use without it.
    const auto [hazir, neden] = vg::robot_hazir();
    if (!hazir) {
        bildir(neden, UYARI_);
        return;
    }
    if (!vg::arka_plan_hazir()) {
        bildir(QStringLiteral("Velon giriş bilgileriniz kayıtlı değil — Ayarlar › Muhasebe Programı bölümünden girin; o zamana dek "
                              "Velon'u kendi pencerenizden açabilirsiniz."),
               UYARI_);
        return;
    }
    _velon_oturum_isi(true);
}

void AnaPencere::_velon_oturum_isi(bool ac) {
    // Passes the wish to open or close the session to the strip, which takes it only when no other
    // job is running; a refusal is told and not queued.
    if (!ciktilar->is_seridi->oturum_isi(ac)) bildir(VelonIsSeridi::MESGUL, OK_);
}

} // namespace arayuz
