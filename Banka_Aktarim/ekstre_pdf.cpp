/*
 * Turns a bank statement PDF into a list of movements. The text of the first page picks one of
 * three known layouts, and that layout's reader goes through the pages line by line, matches a row
 * pattern, joins loose lines to a movement's description and finally reverses the list. The
 * currency check runs next and the balance chain check last, so an amount in a foreign currency is
 * reported as that and not as a broken chain. When no known layout fits, the bank-independent
 * reader takes over, and its failure ends in a MotorDurdu that tells the user what can be done.
 */
#include "Banka_Aktarim/ekstre_pdf.h"
#include "Banka_Aktarim/ekstre_kimligi.h"

#include "Altyapi/para.h"
#include "Altyapi/sayi_eki.h"
#include "Banka_Aktarim/ekstre_genel_pdf.h"
#include "Banka_Aktarim/zincir_kabulu.h"

#include <QRegularExpression>

#include <algorithm>

namespace banka_aktarim {

namespace {

using altyapi::PdfBelge;
using altyapi::PdfSayfa;

QRegularExpression desen(const QString& d) {
    // With Unicode properties on, \w and \s follow Unicode, so Turkish letters count as letters in
    // classes such as [^\W_].
    return QRegularExpression(d, QRegularExpression::UseUnicodePropertiesOption);
}

// The row patterns only ask for digits, so a date like 31.02.2024 gets this far; it stops the
// whole read instead of dropping the row, which would leave a gap in the list.
QDateTime gun_al(const QString& g, const QString& a, const QString& y, const QString& satir) {
    const QDate d(y.toInt(), a.toInt(), g.toInt());
    if (!d.isValid())
        throw EkstreOkumaHatasi(QStringLiteral("PDF ekstrede geçersiz bir tarih var: %1.%2.%3").arg(g, a, y),
                                "gecersiz takvim gunu: " + satir.toStdString());
    return gun_tarihi(d);
}

bool bas_biri(const QString& s, const QStringList& onekler) {
    for (const QString& o : onekler)
        if (s.startsWith(o))
            return true;
    return false;
}

// The chain check expects each row's balance to be the previous row's balance plus its own amount,
// so the readers call this once, after their last row.
void ters_cevir(HareketListesi& l) { std::reverse(l.begin(), l.end()); }

// The currency words and signs a known layout may print after an amount, as a group; the
// lira's is the card's own, any other is the amount's currency (tutar_para_birimi names it).
QString para_birimleri() {
    // This is a capturing group: every use shifts the numbers of the groups after it. The readers
    // rely on each amount's currency being the very next group.
    return QStringLiteral("(TL|TRY|USD|EUR|GBP|CHF|JPY|SAR|RUB|CNY|XAU|\\$|\u20AC|\u00A3|\u20BA)");
}
// The currency may be absent, yet its group still counts and then captures an empty text, so the
// group numbers stay the same for rows with and without a currency.
QString para_eki() { return QStringLiteral("(?:\\s*") + para_birimleri() + QStringLiteral(")?"); }

// The first currency other than the lira the match `m` prints after its amounts (the groups
// `gruplar`: each amount's group, its currency's next), kept in `para` if none is yet.
void para_iddiasi(std::optional<TutarParasi>* para, const QRegularExpressionMatch& m, std::initializer_list<int> gruplar,
                  int sayfa, const QString& tarih, const QString& aciklama) {
    // The first foreign currency found wins for the whole document; later rows leave it untouched.
    if (!para || *para) return;
    for (const int g : gruplar) {
        const QString yazi = m.captured(g) + QLatin1Char(' ') + m.captured(g + 1);
        const QString kod = m.captured(g + 1).isEmpty() ? QString() : tutar_para_birimi(yazi).first;
        // Lira amounts and amounts without a currency are no claim. In a row with "100,00 TL" and
        // "71.174,08 EUR" the loop passes the first and keeps the second.
        if (kod.isEmpty() || kod == u"TRY") continue;
        *para = TutarParasi{kod, yazi,
                            QStringLiteral("%1. sayfada %2 tarihli '%3' satırında tutarın yanında")
                                .arg(QString::number(sayfa + 1), tarih, aciklama.simplified().left(45))};
        return;
    }
}

// ---- İş Bankası ----
const QRegularExpression& isbank_satiri() {
    // Groups: 1 to 3 date, 4 time, 5 channel, then 6, 8 and 10 the amounts with their currencies
    // in 7, 9 and 11, 12 the type, 13 the optional description. The types are a closed list, so a
    // new one must be added here for its rows to match.
    static const QRegularExpression d = desen(QString(
        u"^(\\d{2})/(\\d{2})/(\\d{4})-(\\d{2}:\\d{2}:\\d{2})\\s+(\\S+)\\s+(-?[\\d.]+,\\d{2})" + para_eki() +
        u"\\s+(-?[\\d.]+,\\d{2})" + para_eki() + u"\\s+(-?[\\d.]+,\\d{2})" + para_eki() +
        u"\\s+[^\\W_]{2}\\s+(Ek Hesap|Para Çekme|Kredi Kartı|Ücret|Döviz|FAST|POS|EFT|Havale)"
        u"(?:\\s+(.*))?$"));
    return d;
}

// Starts of lines that are neither a row nor part of a description. Meeting one throws away the
// description text collected so far.
const QStringList& isbank_durdur() {
    static const QStringList l = {QStringLiteral("(*) Çekilen"), QStringLiteral("Bu Hesap Özeti"),
                                  QStringLiteral("İşlem saatleri"), QStringLiteral("Ek Hesap"),
                                  QStringLiteral("Tarih/Saat")};
    return l;
}

// The page's own lines (page number, the bank's name at the foot): passed over, so that a
// description starting at a page's foot still joins its row at the top of the next page.
const QStringList& isbank_sayfa_dosemesi() {
    static const QStringList l = {QStringLiteral("Sayfa "), QStringLiteral("Türkiye İş Bankası AŞ")};
    return l;
}

// ---- Garanti BBVA ----
const QRegularExpression& garanti_satiri() {
    // The middle group is greedy and gives back only the last two amounts, so an amount written
    // inside a description stays in the description. Unlike in the other two layouts, the currency
    // after each amount is required.
    static const QRegularExpression d = desen(QString(
        u"^(\\d{2})\\.(\\d{2})\\.(\\d{4})\\s+(.*)\\s+([+-]?[\\d.]+,\\d{2})\\s*" + para_birimleri() +
        u"\\s+([+-]?[\\d.]+,\\d{2})\\s*" + para_birimleri() + u"\\s*$"));
    return d;
}

const QRegularExpression& garanti_tutari() {
    static const QRegularExpression d = desen(QStringLiteral("^[+-]?[\\d.]+,\\d{2}$"));
    return d;
}

// Starts of page head and foot lines. Without this list they would be appended to the description
// of the last movement read, because the reader takes any other unmatched line as its
// continuation.
const QStringList& garanti_atla() {
    static const QStringList l = {QStringLiteral("T. Garanti"),    QStringLiteral("Genel Müdürlük"),
                                  QStringLiteral("Büyük Mükellefler"), QStringLiteral("Mersis"),
                                  QStringLiteral("www."),          QStringLiteral("Tarih Açıklama"),
                                  QStringLiteral("Sayın "),        QStringLiteral("Ad Soyad"),
                                  QStringLiteral("Hesap Numarası"), QStringLiteral("Şube :"),
                                  QStringLiteral("IBAN :")};
    return l;
}

const QRegularExpression& garanti_kayit() {
    static const QRegularExpression d = desen(QStringLiteral("aralığında\\s+(\\d+)\\s+kayıt bulunmuştur"));
    return d;
}

// ---- Akbank ----
const QRegularExpression& akbank_basligi() {
    // Accepts the capitals with and without dots, so both TARİH and TARIH are recognised as the
    // header.
    static const QRegularExpression d = desen(QStringLiteral("^TAR[İI]H\\s+SAAT\\s+VAL[ÖO]R\\s+F[İI]Ş\\s+NO"));
    return d;
}

const QRegularExpression& akbank_satiri() {
    // The second date and the number after it must be present but are not captured, so group 5 is
    // the amount, 7 the balance, 9 the B or A letter and 10 the description.
    static const QRegularExpression d = desen(QString(
        u"^(\\d{2})\\.(\\d{2})\\.(\\d{4})\\s+(\\d{2}:\\d{2})\\s+\\d{2}\\.\\d{2}\\.\\d{4}\\s+\\d+\\s+"
        u"(-?[\\d.]+,\\d{2})" + para_eki() + u"\\s+(-?[\\d.]+,\\d{2})" + para_eki() + u"\\s+([BA])\\s*(.*)$"));
    return d;
}

const QRegularExpression& akbank_sayfa() {
    static const QRegularExpression d = desen(QStringLiteral("^\\d+\\s*/\\s*\\d+$"));
    return d;
}

} // namespace

// Text that cannot be read gives 0.0 and no error, so the readers here pass only text that a row
// pattern has already matched.
double _f(const QString& metin) { return altyapi::tutar_oku(metin, altyapi::TutarYazimi::Turkce).value_or(0.0); }

// The lines are trimmed because the row patterns and prefix tests are anchored at the start of the
// line.
QStringList pdf_satirlari(const PdfSayfa& sayfa) {
    QStringList l;
    for (const GorselSatir& s : _gnl_satirlar(sayfa))
        l << s.metin().trimmed();
    return l;
}

QString pdf_sayfa_metni(const PdfSayfa& sayfa) { return pdf_satirlari(sayfa).join(QLatin1Char('\n')); }

// Returns the layout's name, or an empty text that sends the file to the bank-independent reader.
// The Akbank header is tested line by line because its pattern is anchored to the start of the
// text it is given.
QString _pdf_duzen_metinden(const QString& metin) {
    if (metin.contains(QLatin1String("Tarih/Saat")))
        return QStringLiteral("isbank");
    static const QRegularExpression garanti = desen(QStringLiteral("Tarih\\s+Açıklama\\s+Etiket"));
    if (garanti.match(metin).hasMatch())
        return QStringLiteral("garanti");
    for (const QString& s : metin.split(QLatin1Char('\n')))
        if (akbank_basligi().match(s.trimmed()).hasMatch())
            return QStringLiteral("akbank");
    return {};
}

QString _pdf_duzen(const PdfBelge& pdf) {
    if (pdf.sayfa_sayisi() == 0)
        return {};
    return _pdf_duzen_metinden(pdf_sayfa_metni(pdf.sayfa(0)));
}

HareketListesi _ekstre_oku_pdf_isbank(const PdfBelge& pdf, std::optional<TutarParasi>* para) {
    HareketListesi l;
    // The bank prints a long description above its row: what a page's foot collected belongs
    // to the first row of the next page.
    QString onek;
    for (int p = 0; p < pdf.sayfa_sayisi(); ++p) {
        // Reset on each page: nothing counts until that page's own column header has passed. The
        // collected description, in contrast, lives outside the loop and crosses pages.
        bool tabloda = false;
        for (const QString& satir : pdf_satirlari(pdf.sayfa(p))) {
            if (satir.startsWith(QLatin1String("Tarih/Saat"))) {
                tabloda = true;
                continue;
            }
            if (!tabloda || satir.isEmpty() || bas_biri(satir, isbank_sayfa_dosemesi()) || _gnl_sayfa_mi(satir))
                continue;
            const QRegularExpressionMatch m = isbank_satiri().match(satir);
            if (m.hasMatch()) {
                Hareket h;
                h.tarih = gun_al(m.captured(1), m.captured(2), m.captured(3), satir);
                h.saat = m.captured(4);
                h.kanal = m.captured(5);
                h.tutar = _f(m.captured(6));
                h.bakiye = _f(m.captured(8));
                h.ek = _f(m.captured(10));
                h.islem_tipi = m.captured(12);
                // Text collected above the row comes first, then the row's own: "KIRA" above and
                // "MART" in the row give "KIRA MART". The trim removes the blank left when either
                // is empty.
                h.aciklama = QString(onek + QLatin1Char(' ') + m.captured(13).trimmed()).trimmed();
                // Must come after the date and description are set, since the claim quotes them,
                // and before the movement is moved into the list.
                para_iddiasi(para, m, {6, 8, 10}, p, h.tarih.date().toString(QStringLiteral("dd.MM.yyyy")), h.aciklama);
                onek.clear();
                l.append(std::move(h));
            } else if (bas_biri(satir, isbank_durdur())) {
                onek.clear();
            } else {
                onek = onek.isEmpty() ? satir : onek + QLatin1Char(' ') + satir;
            }
        }
    }
    ters_cevir(l);
    return l;
}

// Collects the words printed in the label column, by their position on the page. The line text
// alone does not show where a description ends and its label begins; _garanti_etiket_ayir uses
// this set to find that point.
QSet<QString> _garanti_etiket_sozlugu(const PdfBelge& pdf) {
    static const QRegularExpression rakamlar(QStringLiteral("^\\d+$"));
    QSet<QString> sozluk;
    for (int p = 0; p < pdf.sayfa_sayisi(); ++p) {
        const PdfSayfa& s = pdf.sayfa(p);
        const PdfKelime* etiket = nullptr;
        for (const PdfKelime& k : s.kelimeler)
            if (k.metin == QLatin1String("Etiket")) {
                etiket = &k;
                break;
            }
        if (!etiket)
            continue;
        // Words may start up to 5 units left of the header and still belong to the column: with
        // the header at 400, a word at 395 is taken and one at 394 is not.
        const double sinir = etiket->sol - 5.0;
        for (const PdfKelime& k : s.kelimeler) {
            if (k.ust <= etiket->ust || k.sol < sinir)
                continue;
            // Amounts, their TL, bare numbers and page marks also stand to the right of the label
            // header; in the set they would be cut from descriptions as labels.
            if (k.metin == QLatin1String("TL") || rakamlar.match(k.metin).hasMatch() || _gnl_sayfa_mi(k.metin) ||
                garanti_tutari().match(k.metin).hasMatch())
                continue;
            sozluk.insert(k.metin);
        }
    }
    return sozluk;
}

GarantiOrta _garanti_etiket_ayir(const QString& orta, const QSet<QString>& sozluk) {
    QStringList sozler = orta.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    QStringList kesilen;
    // Cuts from the end and stops at the first word not in the set. With {Para, Transferi}, "KIRA
    // MART Para Transferi" gives the description "KIRA MART" and the label "Para Transferi"; a set
    // word further left stays in the description.
    while (!sozler.isEmpty() && sozluk.contains(sozler.last()))
        kesilen.prepend(sozler.takeLast());
    return {sozler.join(QLatin1Char(' ')), kesilen.join(QLatin1Char(' '))};
}

// No value means the line does not carry the record count sentence, which differs from a printed
// count of 0.
std::optional<int> _grt_kayit_sayisi(const QString& satir) {
    const QRegularExpressionMatch m = garanti_kayit().match(satir);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toInt();
}

HareketListesi _ekstre_oku_pdf_garanti(const PdfBelge& pdf, std::optional<TutarParasi>* para) {
    // Built from all pages before any row is read, so a label seen only on a later page is already
    // known on the first.
    const QSet<QString> sozluk = _garanti_etiket_sozlugu(pdf);
    HareketListesi l;
    for (int p = 0; p < pdf.sayfa_sayisi(); ++p) {
        for (const QString& satir : pdf_satirlari(pdf.sayfa(p))) {
            if (satir.isEmpty() || bas_biri(satir, garanti_atla()) || garanti_kayit().match(satir).hasMatch() ||
                _gnl_sayfa_mi(satir))
                continue;
            const QRegularExpressionMatch m = garanti_satiri().match(satir);
            if (m.hasMatch()) {
                const GarantiOrta o = _garanti_etiket_ayir(m.captured(4), sozluk);
                Hareket h;
                h.tarih = gun_al(m.captured(1), m.captured(2), m.captured(3), satir);
                h.tutar = altyapi::yuvarla2(_f(m.captured(5)));
                h.bakiye = altyapi::yuvarla2(_f(m.captured(7)));
                h.islem_tipi = o.etiket;
                h.aciklama = o.aciklama.simplified();
                para_iddiasi(para, m, {5, 7}, p, h.tarih.date().toString(QStringLiteral("dd.MM.yyyy")), h.aciklama);
                l.append(std::move(h));
            } else if (!l.isEmpty()) {
                // The list is still in printed order here, so the last element is the row just
                // above this line. Reversing earlier would attach the text to the wrong movement.
                l.last().aciklama = QString(l.last().aciklama + QLatin1Char(' ') + satir).simplified();
            }
        }
    }
    ters_cevir(l);
    return l;
}

HareketListesi _ekstre_oku_pdf_akbank(const PdfBelge& pdf, std::optional<TutarParasi>* para) {
    HareketListesi l;
    for (int p = 0; p < pdf.sayfa_sayisi(); ++p) {
        bool tabloda = false;
        for (const QString& satir : pdf_satirlari(pdf.sayfa(p))) {
            if (!tabloda) {
                if (akbank_basligi().match(satir).hasMatch())
                    tabloda = true;
                continue;
            }
            if (satir.isEmpty() || akbank_sayfa().match(satir).hasMatch() ||
                satir.startsWith(QStringLiteral("AKBANK T.A.Ş.")))
                continue;
            const QRegularExpressionMatch m = akbank_satiri().match(satir);
            if (m.hasMatch()) {
                Hareket h;
                h.tarih = gun_al(m.captured(1), m.captured(2), m.captured(3), satir);
                h.saat = m.captured(4);
                double t = _f(m.captured(5));
                // The sign comes from the letter, not the amount: "1.250,00" with B becomes
                // -1250.00, with A it stays 1250.00.
                if (m.captured(9) == QLatin1String("B"))
                    t = -t;
                h.tutar = altyapi::yuvarla2(t);
                h.bakiye = altyapi::yuvarla2(_f(m.captured(7)));
                h.aciklama = m.captured(10).simplified();
                para_iddiasi(para, m, {5, 7}, p, h.tarih.date().toString(QStringLiteral("dd.MM.yyyy")), h.aciklama);
                l.append(std::move(h));
            } else if (!l.isEmpty()) {
                l.last().aciklama = QString(l.last().aciklama + QLatin1Char(' ') + satir).simplified();
            }
        }
    }
    ters_cevir(l);
    return l;
}

QString pdf_okunamadi_mesaji(const QString& yol, const QString& neden) {
    const QStringList satirlar = {
        PDF_OKUNAMADI_ONEKI + QLatin1Char(' ') + yol,
        QStringLiteral("Bilinen düzenlerin hiçbirine uymuyor (İş Bankası · Garanti BBVA ·"),
        QStringLiteral("Akbank) ve banka-bağımsız genel okuyucu da çözemedi:"),
        QStringLiteral("  -> ") + neden,
        QStringLiteral("İKİ ÇIKIŞ YOLU VAR:"),
        QStringLiteral("  1) Arayüzde 'Ekstre Düzenini Tanımla…' ile sütunları kendiniz"),
        QStringLiteral("     eşleyin — tanım bu bankayı kullanan HER firmada geçerli olur."),
        QStringLiteral("  2) Ekstreyi bankadan EXCEL olarak indirin — Excel okuyucusu banka"),
        QStringLiteral("     tanımaz, başlık satırından kendi bulur."),
    };
    return satirlar.join(QLatin1Char('\n'));
}

// Used when no table header was found and the pages look like another kind of document; `gorunum`
// says which. It offers only a new download, not the column mapping of pdf_okunamadi_mesaji.
QString pdf_ekstre_degil_mesaji(const QString& yol, const QString& gorunum) {
    return PDF_EKSTRE_DEGIL_ONEKI + QLatin1Char(' ') + gorunum + QStringLiteral(" — ") + yol +
           QStringLiteral("\n  Çözüm: Bankanın internet şubesinden hesap hareketlerini (ekstreyi) PDF ya da Excel "
                          "olarak indirip onu yükleyin.");
}

QString pdf_zincir_tutmuyor(const QString& yol, const HareketListesi& l, const ZincirKarari& z) {
    // Needs at least two rows: with fewer, the upper bound falls below 1 and std::clamp is
    // undefined. The caller checks the size first.
    const int i = std::clamp(z.ilk_kirik, 1, int(l.size()) - 1);
    const Hareket& h = l[i];
    // `ek` is added to the balance on both sides of the link. A previous total of 1.000,00 and an
    // amount of -250,00 call for 750,00, which the message sets against the printed total.
    const double onceki = altyapi::yuvarla2(l[i - 1].bakiye + l[i - 1].ek);
    // All texts go in through a single arg call. With chained calls, the share text such as "%97"
    // or a percent sign in a description could be taken for a placeholder.
    return QStringLiteral("HATA: PDF ekstrenin bakiye zinciri %1 tarihli '%2' hareketinde tutmuyor: önceki bakiye %3 + "
                          "tutar %4 = %5 olmalı, ekstrede %6 yazıyor — bir hareket satırı okunamamış ya da eksik, "
                          "halkaların yalnız %7 tutuyor; fiş yazılmadı: %8\n"
                          "  Çözüm: ekstreyi bankanın internet şubesinden yeniden indirin ya da Excel olarak yükleyin.")
        .arg(h.tarih.date().toString(QStringLiteral("dd.MM.yyyy")), h.aciklama.left(45), para(onceki), para(h.tutar),
             para(altyapi::yuvarla2(onceki + h.tutar)), para(altyapi::yuvarla2(h.bakiye + h.ek)),
             altyapi::sayi_ekli(QStringLiteral("%") + altyapi::sabit_metin(z.pay * 100.0, 0), altyapi::SayiEki::Iyelik),
             yol);
}

HareketListesi _ekstre_oku_pdf(const QString& yol, const altyapi::Cikti& cikti, const std::optional<EkstreHesabi>& hesap) {
    const PdfBelge pdf = PdfBelge::ac(yol);
    const QString duzen = _pdf_duzen(pdf);
    // A known layout's reading is accepted only when every link of its balance chain holds.
    const auto kanitli = [&yol](HareketListesi l) {
        // A list of fewer than two rows has no link to check and is returned as it is.
        if (const ZincirKarari z = zincir_karari(l); !z.kabul && l.size() > 1)
            throw altyapi::MotorDurdu(pdf_zincir_tutmuyor(yol, l, z));
        return l;
    };
    // A known layout's amounts in another currency than the card's (the lira's without a card)
    // stop the read through the same check as the bank-independent reader's.
    const auto kendi_parasinda = [&](HareketListesi l, const std::optional<TutarParasi>& p) {
        if (p) doviz_sart(yol, hesap.value_or(EkstreHesabi{}), p->kod, p->yazi, p->nerede);
        return l;
    };
    // The reader fills this while its result is being passed to kendi_parasinda. That works
    // because the lambda takes it by reference and looks at it only after the reader has returned;
    // a copy could be made too early.
    std::optional<TutarParasi> p;
    if (duzen == QLatin1String("isbank"))
        return kanitli(kendi_parasinda(_ekstre_oku_pdf_isbank(pdf, &p), p));
    if (duzen == QLatin1String("garanti"))
        return kanitli(kendi_parasinda(_ekstre_oku_pdf_garanti(pdf, &p), p));
    if (duzen == QLatin1String("akbank"))
        return kanitli(kendi_parasinda(_ekstre_oku_pdf_akbank(pdf, &p), p));
    const DuzenHaritasi duzenler = ekstre_duzenleri_yukle();
    const GenelOkuma g = _ekstre_oku_pdf_genel(pdf, &duzenler, cikti);
    // Comes before the movements are returned, so rows in the wrong currency never reach the
    // caller. Without an account this path makes no currency check.
    if (hesap && g.para)
        doviz_sart(yol, *hesap, g.para->kod, g.para->yazi, g.para->nerede);
    if (g.hareketler)
        return *g.hareketler;
    // Only a missing header raises the question whether the file is a statement at all; any other
    // reason is passed on in the general message.
    if (g.neden == genel_neden::baslik_yok())
        if (const QString gorunum = _pdf_ekstre_gorunumu(pdf.sayfalar()); !gorunum.isEmpty())
            throw altyapi::MotorDurdu(pdf_ekstre_degil_mesaji(yol, gorunum));
    throw altyapi::MotorDurdu(pdf_okunamadi_mesaji(yol, g.neden));
}

} // namespace banka_aktarim
