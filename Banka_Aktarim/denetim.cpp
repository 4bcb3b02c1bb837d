/*
 * Runs the audit of one account as a single pass in which every stage adds its findings to one
 * shared Denetim. denetle first prepares the movements with production switched off, and stops
 * with one HATA finding when that leaves nothing to compare. Otherwise it checks the statement,
 * the archive and the movements, and only then looks for the workbook, whose rows are compared
 * last. The order also limits memory: the archive, and on request the raw statement, are let go
 * before the rows are loaded.
 */
#include "Banka_Aktarim/denetim.h"
#include "Banka_Aktarim/ic_ortak.h"

#include "Banka_Aktarim/arsiv.h"
#include "Banka_Aktarim/denetim_ekstre.h"
#include "Banka_Aktarim/denetim_karsilastirma.h"
#include "Banka_Aktarim/gozden_gecirme.h"
#include "Banka_Aktarim/karar.h"
#include "Fis_Ortak/fis_okuyucu.h"

#include <QFileInfo>
#include <cmath>

namespace banka_aktarim::denetim {

using altyapi::HucreDegeri;

namespace {

using ic::gun_metni;

// At most this many detail lines per statement notice.
constexpr int BILDIRIM_SINIRI = 10;


QString hucre_yazisi(const HucreDegeri& h) { return h.bos_mu() ? QString() : h.yazi(); }

// mid clips the length, so a list shorter than n comes back whole and callers need no size check.
QStringList ilk(const QStringList& l, int n) { return l.mid(0, n); }

// Reports the transfer detections that do not hold against this statement. A missing code shows as
// "?" and a missing source as "tarih+tutar", so a record with neither a second code nor a source
// still gives a readable line.
void bildirimler(Denetim& D, const Hazirlik& hz) {
    if (!hz.tutmayan_tespitler.isEmpty()) {
        QStringList satirlar;
        for (const Json& t : hz.tutmayan_tespitler) {
            QString a = json_metin(json_al(json_al(t, "a"), "kod"));
            QString b = json_metin(json_al(json_al(t, "b"), "kod"));
            QString kaynak = json_metin(json_al(t, "kaynak"));
            if (a.isEmpty()) a = QStringLiteral("?");
            if (b.isEmpty()) b = QStringLiteral("?");
            if (kaynak.isEmpty()) kaynak = QStringLiteral("tarih+tutar");
            satirlar << a + QStringLiteral(" ↔ ") + b + QStringLiteral(" | ") + kaynak;
        }
        // The count comes from the full list and only the detail is cut: 14 records give "14
        // tespit" above 10 lines.
        D.ekle(QStringLiteral("Virman tespit kaydı"), UYARI,
               QStringLiteral("%1 tespit bu ekstreyle tutmuyor — toplu koşuyu yenileyin").arg(hz.tutmayan_tespitler.size()),
               ilk(satirlar, BILDIRIM_SINIRI));
    }
}

// Three independent groups: zero amounts, movements already in the other bank's voucher, and
// transfers to the company's own name. The first two were left out of the voucher, the third was
// written, which is why it is picked from hz.yazilan.
void hareket_bildirimleri(Denetim& D, const Hazirlik& hz) {
    if (!hz.sifirlar.isEmpty()) {
        QStringList satirlar;
        for (const Hareket& h : hz.sifirlar) satirlar << gun_metni(h.tarih) + QStringLiteral(" | ") + h.aciklama.left(70);
        D.ekle(QStringLiteral("Tutarı sıfır hareketler"), UYARI,
               QStringLiteral("%1 hareket 0,00 TL — para hareketi yok, fişe yazılmadı").arg(hz.sifirlar.size()),
               ilk(satirlar, BILDIRIM_SINIRI));
    }
    if (!hz.atlananlar.isEmpty()) {
        QStringList satirlar;
        altyapi::KurusToplami toplam;
        for (const Hareket& h : hz.atlananlar) {
            toplam += h.tutar;
            // One branch is an lvalue and the other a temporary, so the conditional yields a
            // temporary that this reference keeps alive for the iteration. A movement without a
            // record reads from an empty Json.
            const Json& k = h.virman_kaydi ? *h.virman_kaydi : Json();
            // The type is tested before get<bool>, which throws on anything else; a missing or
            // non-boolean mark counts as a match by identity.
            const bool gevsek = json_al(k, "gevsek").is_boolean() && json_al(k, "gevsek").get<bool>();
            satirlar << QStringList{gun_metni(h.tarih), para(h.tutar),
                                    json_metin(json_al(k, "yazan")) + QStringLiteral(" fişinde (") +
                                        json_metin(json_al(k, "fis_no")) + u')',
                                    QStringLiteral("eşleşme: ") +
                                        (gevsek ? QStringLiteral("tutar+tarih") : QStringLiteral("kimlik"))}
                            .join(QStringLiteral(" | "));
        }
        D.ekle(QStringLiteral("Bankalar arası virman"), UYARI,
               QStringLiteral("%1 hareket karşı bankanın fişinde yazılmış, bu dosyada aranmadı (%2 TL) — mükerrer kayıt "
                              "önlendi")
                   .arg(hz.atlananlar.size())
                   .arg(para(toplam.tl())),
               ilk(satirlar, BILDIRIM_SINIRI));
    }
    QStringList kendi;
    altyapi::KurusToplami kendi_toplam;
    for (const Hareket& h : hz.yazilan) {
        if (h.kural != KENDI_ETIKET) continue;
        kendi_toplam += h.tutar;
        kendi << QStringList{gun_metni(h.tarih), para(h.tutar), h.aciklama.left(70)}.join(QStringLiteral(" | "));
    }
    if (!kendi.isEmpty()) {
        // Named in the message so the reader knows which pending account holds these movements.
        const QString varsayilan = json_metin(json_al(json_al(hz.kural, "varsayilan_hesap"), "kod"));
        D.ekle(QStringLiteral("Kendi hesaplarımız arası aktarım"), UYARI,
               QStringLiteral("%1 hareket firmanın KENDİ unvanına gidiyor ama karşı banka hesabı belirsiz (%2 TL) — bu "
                              "banka karşı IBAN'ı yazmıyor, virman defterinde de eşleşen kayıt yok. Bekleyen hesaba (%3) "
                              "yazıldılar; karşı bankanın ekstresini de işleyip bu fişi YENİDEN ÜRETİN, yoksa aynı hareket "
                              "iki fişte birden görünür.")
                   .arg(kendi.size())
                   .arg(para(kendi_toplam.tl()), varsayilan),
               ilk(kendi, BILDIRIM_SINIRI));
    }
}

// The two engine exceptions carry a sentence meant for the user, so it is preferred to what(). The
// pointer form of dynamic_cast gives null on a mismatch instead of throwing.
QString hata_metni(const std::exception& e) {
    if (const auto* d = dynamic_cast<const altyapi::MotorDurdu*>(&e)) return d->cumle();
    if (const auto* d = dynamic_cast<const DosyaOkumaHatasi*>(&e)) return d->cumle();
    return QString::fromUtf8(e.what());
}

// A failing review must not cost the audit its other findings, so nothing thrown inside it leaves
// this function.
void gozden_gecirme(Denetim& D, const Hazirlik& hz) {
    const auto hata = [&D](const QString& metin) {
        // Assigned, not appended: the review list then holds this one notice and nothing else.
        D.gozden_gecirme = {Bulgu{QStringLiteral("hata"), BILGI,
                                  QStringLiteral("Gözden geçirme çalışamadı: %1 — deterministik kontroller geçerli.").arg(metin),
                                  {}, QStringLiteral("denetim")}};
    };
    try {
        D.gozden_gecirme = gozden_gecir(hz);
    } catch (const std::exception& e) {
        hata(hata_metni(e));
    } catch (...) {
        hata(QStringLiteral("beklenmeyen hata"));
    }
}

} // namespace

QString SIMGE(const QString& durum) {
    if (durum == OK) return QStringLiteral("[OK]   ");
    if (durum == UYARI) return QStringLiteral("[UYARI]");
    return QStringLiteral("[HATA] ");
}

// HATA is tested by name here, unlike in SIMGE, so any remaining state gets the information badge.
QString ROZET(const QString& durum) {
    if (durum == OK) return QStringLiteral("✅");
    if (durum == UYARI) return QStringLiteral("\u26A0\uFE0F");
    if (durum == HATA) return QStringLiteral("❌");
    return QStringLiteral("\u2139\uFE0F");
}

QString hucre_metni(const HucreDegeri& h) {
    // The cell's own day and time of day (no round trip through local time).
    if (h.tarih_mi()) return h.tur() == HucreDegeri::Tur::Tarih ? h.yazi() + QStringLiteral(" 00:00:00") : h.yazi();
    return hucre_yazisi(h);
}

// The numbers must match those aktarim_satirlari_oku stores in ek_sutunlar; any other column gives
// an empty name.
QString ek_sutun_adi(int sutun) {
    switch (sutun) {
    case 10: return QStringLiteral("Miktar");
    case 12: return QStringLiteral("Para Birimi");
    case 13: return QStringLiteral("Kur");
    case 14: return QStringLiteral("Döviz Tutar");
    default: return {};
    }
}

QList<AktarimSatiri> aktarim_satirlari_oku(const QString& yol) {
    // Nothing is given back to the system first: what the archive and the preparation let go
    // is taken again by the rows, page for page, instead of being faulted in anew.
    QList<AktarimSatiri> satirlar;
    const auto okunan = fis_ortak::fis_kitabi_tara(yol, fis_ortak::FisSayfasi::Ilk, [&](fis_ortak::FisKitabiSatiri&& x) {
        const QString fis_no = hucre_yazisi(x.fis_no).trimmed();
        // The number is trimmed first, so a cell holding only blanks also drops its row.
        if (fis_no.isEmpty()) return;
        AktarimSatiri s;
        s.satir = x.satir;
        s.fis_no = fis_no;
        s.fis_tarihi = std::move(x.fis_tarihi);
        s.fis_aciklama = hucre_yazisi(x.fis_aciklama);
        s.hesap = hucre_yazisi(x.hesap_kodu).trimmed();
        s.evrak_no = hucre_yazisi(x.evrak_no).trimmed();
        s.evrak_tarihi = std::move(x.evrak_tarihi);
        s.detay = hucre_yazisi(x.detay_aciklama);
        s.borc = fis_ortak::tutar_degeri(x.borc);
        s.alacak = fis_ortak::tutar_degeri(x.alacak);
        s.belge = std::move(x.belge_turu);
        // Listed in ascending order because ek_sutunlar promises column order. Pointers are used
        // since the elements of an initializer list are const and the cells could not be moved out
        // of them.
        for (auto [sutun, hucre] : {std::pair<int, altyapi::HucreDegeri*>{10, &x.miktar}, {12, &x.para_birimi},
                                    {13, &x.kur}, {14, &x.doviz_tutar}})
            if (!hucre->bos_mu()) s.ek_sutunlar.push_back({sutun, std::move(*hucre)});
        satirlar.push_back(std::move(s));
    }, [&](qsizetype ipucu) {
        // Rows gathered before a size hint are dropped, so a scan that starts over cannot leave
        // them in twice.
        satirlar.clear();
        satirlar.reserve(ipucu);
    });
    if (!okunan) throw DosyaOkumaHatasi(okunan.hata().cumle(), okunan.hata().ayrinti.toStdString());
    return satirlar;
}

namespace {
// Shared by the whole process and read midway through denetle, so it has to be set before the
// audit starts.
bool ham_saklanir = true;
} // namespace

void ham_hareketleri_sakla(bool sakla) { ham_saklanir = sakla; }

DenetimSonucu denetle(const QString& firma, const QString& kural_yolu, const altyapi::Cikti& cikti) {
    DenetimSonucu R;
    HazirlikSecenekleri sec;
    sec.uretim = false;
    R.hazirlik = hareketleri_hazirla(firma, kural_yolu, sec, cikti);
    // hz and D refer into R, so a later change to R.hazirlik shows through hz as well.
    const Hazirlik& hz = R.hazirlik;
    Denetim& D = R.D;
    R.dizin = hz.dizin;
    R.firma = firma;
    R.kural = hz.kural;

    if (hz.erken_durma == ErkenDurma::FisEkiYok) {
        QStringList satirlar = hz.durma_metni.split(u'\n');
        // split returns at least one element even for an empty text, so takeFirst has something to
        // take. The first line becomes the summary and the rest the detail.
        const QString ozet = satirlar.takeFirst();
        D.ekle(QStringLiteral("Banka hesabı tanımı"), HATA, ozet, satirlar);
        return R;
    }
    R.donem = hz.donem_bilgi;
    // DonemBos covers two cases. With no raw rows the statement itself is empty; with rows, the
    // chosen months exclude them all. This test must precede the next, which would match both.
    if (hz.erken_durma == ErkenDurma::DonemBos && hz.donem_bilgi.ham.isEmpty()) {
        D.ekle(QStringLiteral("Dönem seçimi"), HATA,
               QStringLiteral("ekstrede hiç hareket satırı yok: %1").arg(QFileInfo(hz.ekstre_yolu).fileName()),
               {QStringLiteral("dosyada tarihi ve tutarı okunan bir satır bulunmadı — hareketleri görünen dönemin ekstresini "
                               "bankanın internet şubesinden indirip yükleyin")});
        return R;
    }
    if (hz.erken_durma == ErkenDurma::DonemBos) {
        D.ekle(QStringLiteral("Dönem seçimi"), HATA,
               QStringLiteral("seçili dönemde hiç hareket yok — ekstre %1 aylarını kapsıyor").arg(hz.durma_metni),
               {QStringLiteral("ayarlar.donem_aylari hiçbir ayı kapsamıyor")});
        return R;
    }
    R.hareketler = hz.yazilan;

    bildirimler(D, hz);
    // Needs the raw movements, so it runs before they may be released below. The count is kept for
    // the date check at the end.
    const Sayim sayim = ekstre_ic_tutarlilik(D, hz.ekstre_yolu, hz.donem_bilgi.ham);
    // The archive's readers (its check and the review) share one read of it; it is let go
    // before the workbook's rows are read (see arsiv_onbellegi_kullan).
    std::shared_ptr<const Json> arsiv = arsiv_oku(hz.dizin);
    arsiv_kontrolu(D, hz.dizin, hz.banka_kod, hz.ekstre_yolu, hz.donem_bilgi.ham, hz.fiste_olanlar);
    if (!ham_saklanir) {
        // Nothing after this reads the statement as read; both holders let it go.
        R.hazirlik.donem_bilgi.ham = {};
        R.donem->ham = {};
    }
    hareket_bildirimleri(D, hz);

    // The workbook, under the name production gave it.
    const QString etiket = donem_etiketi(hz.yazilan, nullptr, hz.donem_bilgi.kismi);
    const QString yol = aktarim_xlsx_yolu(hz.dizin, firma, etiket, cikti_hesap_eki(hz.kural));
    // Without a workbook the audit ends here, keeping the statement, archive and movement findings
    // but running no review.
    if (!QFileInfo(yol).isFile()) {
        D.ekle(QStringLiteral("Aktarım dosyası"), HATA, QStringLiteral("bulunamadı: %1").arg(yol));
        return R;
    }
    // The review reads the preparation and the archive only, so it runs before the rows are
    // read and the archive need not stay beside them.
    gozden_gecirme(D, hz);
    arsiv.reset();
    const QList<AktarimSatiri> satirlar = aktarim_satirlari_oku(yol);
    D.ekle(QStringLiteral("Aktarım dosyası"), OK,
           QStringLiteral("%1 satır okundu (%2)").arg(satirlar.size()).arg(QFileInfo(yol).fileName()));
    karsilastir(D, hz, satirlar);
    // The period in sayim is read only from an Excel statement's title rows; without one, only the
    // check of document month against voucher month applies.
    fis_tarihleri_kontrolu(D, sayim, satirlar);
    return R;
}

} // namespace banka_aktarim::denetim
