// The learned profile of a business-ledger company: field values and how sure they are, the
// entry patterns of its Velon vouchers, the documents Velon already holds, the audit of
// quick-voucher rows, and the learning status and report. Rebuilt from the memory on each call.
#include "Cekirdek/belge/isletme_ogren.h"

#include "Altyapi/para.h"
#include "Fis_Ortak/cerceve.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <tuple>

namespace cekirdek::isletme_ogren {

namespace {

// Counts texts in the order they are first met.
struct Sayim {
    // Kept beside adet because a QHash has no order of its own; each text stands here once, at the
    // place where it was first met.
    QStringList sira;
    QHash<QString, int> adet;
    // Empty texts are not counted, so a total built from the counts tells how many vouchers carry
    // a value, not how many vouchers there are.
    void ekle(const QString& m) {
        if (m.isEmpty()) return;
        // This test has to come before the increment: ++adet[m] creates the key, and afterwards
        // the text would never reach sira.
        if (!adet.contains(m)) sira << m;
        ++adet[m];
    }
    // Most frequent first; equal counts keep the order first met.
    QList<QPair<QString, int>> sirali() const {
        QList<QPair<QString, int>> l;
        for (const QString& m : sira) l.append({m, adet.value(m)});
        std::stable_sort(l.begin(), l.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        return l;
    }
    // The list is shorter than n when fewer different texts were met; mid() clips by itself, so
    // callers need no length check.
    QStringList en_cok(qsizetype n) const {
        QStringList l;
        for (const auto& p : sirali().mid(0, n)) l << p.first;
        return l;
    }
};

// The winner with its share of the counted texts. Eight vouchers with A six times and B twice give
// deger A, adet 6, toplam 8 and oran 0.75. With nothing counted deger stays empty and oran is 0,
// since the division is skipped.
Deger _deger(const Sayim& s) {
    Deger d;
    const auto l = s.sirali();
    for (const auto& p : l) d.toplam += p.second;
    if (!l.isEmpty()) {
        d.deger = l.first().first;
        d.adet = l.first().second;
    }
    d.oran = d.toplam ? double(d.adet) / d.toplam : 0.0;
    // The five most frequent values are kept, the winner among them, so the runners-up can still
    // be seen.
    d.secenekler = l.mid(0, 5);
    return d;
}

// Identity of a document by its number. Both the stored key and the one looked up have to be built
// here, because the number is folded by katli and a key joined by hand would miss.
QString _belge_anahtari(const QString& islem, const QString& tarih, const QString& evrak_no) {
    return QStringList{islem, tarih, katli(evrak_no)}.join(u'|');
}
QString _tutar_anahtari(const QString& islem, const QString& tarih, double toplam) {
    return QStringList{islem, tarih, u'#' + QString::number(altyapi::yuvarla2(toplam), 'f', 2)}.join(u'|');
}

// A part of the type name is enough, so longer names that hold these words match too. An expense
// voucher is never a Z report, whatever its type says.
bool _z_mi(const Fis& f) { return f.islem == GELIR && katli(f.belge_turu).contains(QStringLiteral("Z RAPOR")); }

// Dates are compared as text, which follows the calendar because they are written year first. An
// empty date is passed over, as it would sort before all real ones.
QString _ilk_tarih(const QList<Fis>& fisler) {
    QString t;
    for (const Fis& f : fisler)
        if (!f.tarih.isEmpty() && (t.isEmpty() || f.tarih < t)) t = f.tarih;
    return t;
}

// The dominant pattern identity of a set of vouchers; empty when none has a sub-type.
QStringList _baskin_anahtar(const QList<Fis>& fisler) {
    QList<QStringList> sira;
    QList<int> adet;
    for (const Fis& f : fisler) {
        // Vouchers without a sub-type must stay out: kalip_bul looks the result up among patterns
        // built with yalniz_tam, which leaves out the same vouchers.
        if (f.kayit_alt_turu.isEmpty()) continue;
        const QStringList a = _kalip_anahtari(f);
        const qsizetype i = sira.indexOf(a);
        if (i < 0) {
            sira << a;
            adet << 1;
        } else {
            ++adet[i];
        }
    }
    // -1 stands for "no candidate yet". The strict comparison below keeps the identity met first
    // when two are equally frequent.
    qsizetype en = -1;
    for (qsizetype i = 0; i < sira.size(); ++i)
        if (en < 0 || adet[i] > adet[en]) en = i;
    return en < 0 ? QStringList() : sira[en];
}

// All parts of the identity must agree. The empty list that _baskin_anahtar gives for an undecided
// history matches no pattern, since a pattern's identity has its full set of parts, and so ends as
// nullopt.
std::optional<Kalip> _kalibi(const QList<Kalip>& l, const QStringList& anahtar) {
    for (const Kalip& k : l)
        if (k.anahtar == anahtar) return k;
    return std::nullopt;
}

// Writes an amount with two decimals and a decimal point for the audit sentences.
QString _yuzde(double d) { return QString::number(d, 'f', 2); }

} // namespace

// Reads an amount in the Turkish form: "1.234,56" gives 1234.56. The dots go first, as grouping
// marks, and only then does the comma become the decimal point; the other order would remove the
// decimal point as well. So "12.50" reads as 1250. Empty, unreadable or infinite input gives 0.
double _csv_tutari(const QString& m) {
    QString t = m.trimmed();
    t.remove(u'.');
    t.replace(u',', u'.');
    bool ok = false;
    const double d = t.toDouble(&ok);
    return ok && std::isfinite(d) ? d : 0.0;
}

// Labels for the field names used in ALANLAR. The map is built once, on the first call, so the
// returned reference stays valid while the program runs.
const QMap<QString, QString>& ALAN_ADLARI() {
    static const QMap<QString, QString> m{
        {QStringLiteral("kategori"), QStringLiteral("Kategori")},
        {QStringLiteral("belge_turu"), QStringLiteral("Belge türü")},
        {QStringLiteral("belge_turu_db"), QStringLiteral("Belge türü (DB)")},
        {QStringLiteral("alis_satis_turu"), QStringLiteral("Alış/Satış türü")},
        {QStringLiteral("kayit_alt_turu"), QStringLiteral("Kayıt alt türü")},
        {QStringLiteral("faaliyet_kodu"), QStringLiteral("Faaliyet kodu")},
        {QStringLiteral("kod"), QStringLiteral("KDV kodu")},
        {QStringLiteral("tevkifat"), QStringLiteral("Tevkifat")},
        {QStringLiteral("satir_aciklama"), QStringLiteral("Açıklama")},
        {QStringLiteral("kdv_istisna"), QStringLiteral("KDV istisnası")},
        {QStringLiteral("sinif"), QStringLiteral("Sınıf")},
    };
    return m;
}

// The text by which one voucher votes for a field. The raw code goes before the plain one, the
// line description comes from the lines, and the other names are found in the FIS_METINLERI table.
// An unknown name gives an empty text, which Sayim does not count.
QString _alan_degeri(const Fis& f, const QString& alan) {
    if (alan == u"kod") return f.kod_ham.isEmpty() ? f.kod : f.kod_ham;
    if (alan == u"satir_aciklama") {
        // One description is taken per voucher, the first that is not empty, so a voucher with
        // many lines weighs no more than one with a single line.
        for (const Satir& s : f.satirlar)
            if (!s.aciklama.isEmpty()) return s.aciklama;
        return {};
    }
    // The table pairs a field name with a pointer to a member of Fis; f.*uye reads that member
    // from this voucher.
    for (const auto& [a, uye] : FIS_METINLERI())
        if (alan == QLatin1String(a)) return f.*uye;
    return {};
}

// Each field gets a counter of its own, so totals differ between fields of one profile. If ten
// vouchers have a category and seven a sub-type, toplam is 10 for the first and 7 for the second.
// An empty list still gives all the keys, with nothing counted in them.
AlanProfili _profil_kur(const QList<Fis>& fisler) {
    AlanProfili p;
    for (const QString& alan : ALANLAR) {
        Sayim s;
        for (const Fis& f : fisler) s.ekle(_alan_degeri(f, alan));
        p.insert(alan, _deger(s));
    }
    return p;
}

// The words that tell one company from another. Legal forms, common trade words and words under
// three characters are dropped; order and repetitions stay. From KARE GIDA TIC LTD STI only KARE
// and GIDA remain, and a name made of excluded words alone gives an empty list.
QStringList unvan_kelimeleri(const QString& ad) {
    static const QSet<QString> HARIC{
        QStringLiteral("LTD"),      QStringLiteral("STI"),      QStringLiteral("SIRKETI"),   QStringLiteral("SIRKET"),
        QStringLiteral("ANONIM"),   QStringLiteral("TIC"),      QStringLiteral("TICARET"),   QStringLiteral("SAN"),
        QStringLiteral("SANAYI"),   QStringLiteral("SANAYII"),  QStringLiteral("LIMITED"),   QStringLiteral("LIMITET"),
        QStringLiteral("ORTAKLIGI"), QStringLiteral("KOLL"),    QStringLiteral("KOLLEKTIF"), QStringLiteral("PAZ"),
        QStringLiteral("PAZARLAMA"), QStringLiteral("INS"),     QStringLiteral("INSAAT"),    QStringLiteral("DIS"),
        QStringLiteral("HIZMETLERI"), QStringLiteral("HIZMET"), QStringLiteral("TEKNOLOJI"), QStringLiteral("DAGITIM"),
        QStringLiteral("ONLINE"),   QStringLiteral("THE")};
    static const QRegularExpression ayrac(QStringLiteral("[^A-Z0-9]+"));
    QStringList l;
    // Folding by N has to come before the split, because the separator pattern takes everything
    // outside A-Z and 0-9 for a gap and would cut words at other letters.
    for (const QString& s : fis_ortak::N(ad).split(ayrac, Qt::SkipEmptyParts))
        if (s.size() >= 3 && !HARIC.contains(s)) l << s;
    return l;
}

// Group key for vouchers of one party: the first three telling words. Names that differ only from
// the fourth word on share a group. An empty key means the name tells nothing, and _profil_yap
// then leaves the voucher ungrouped.
QString cari_anahtari(const QString& ad) { return unvan_kelimeleri(ad).mid(0, 3).join(u' '); }

// Keeps the digits 0 to 9 alone, so "123 456 7890" and "1234567890" compare equal.
QString _vkn_temiz(const QString& v) {
    QString r;
    for (const QChar c : v)
        if (c >= u'0' && c <= u'9') r += c;
    return r;
}

// ---- Profile ----------------------------------------------------------------------------------

Profil _profil_yap(const Json& hafiza) {
    // The order of the steps matters: class sums first, then the vouchers, then the classes the
    // vouchers lack, then the sorting into lists, and last the profiles, which count what those
    // lists hold.
    Profil P;
    if (const Json& a = fis_ortak::json_al(hafiza, "adlar"); a.is_object()) P.adlar = a;
    P.faaliyet_kodu = fis_ortak::json_metin(fis_ortak::json_al(hafiza, "faaliyet_kodu")).trimmed();
    // Class rows by document: the class with the largest sum (0 counts as 1), the first on a tie.
    QHash<QString, QList<QPair<QString, double>>> siniflar;
    if (const Json& l = fis_ortak::json_al(hafiza, "siniflar"); l.is_array())
        for (const Json& j : l) {
            const SinifSatiri s = SinifSatiri::jsondan(j);
            auto& liste = siniflar[_belge_anahtari(s.islem, s.tarih, s.evrak_no)];
            // The absolute value keeps a negative row from cancelling a positive one of the same
            // class: 100 and -40 weigh 140 together.
            const double t = s.tutar == 0 ? 1.0 : std::abs(s.tutar);
            auto it = std::find_if(liste.begin(), liste.end(), [&](const auto& p) { return p.first == s.sinif; });
            if (it == liste.end()) liste.append({s.sinif, t});
            else it->second += t;
        }
    if (const Json& l = fis_ortak::json_al(hafiza, "fisler"); l.is_array())
        for (const Json& j : l)
            if (j.is_object()) P.fisler << Fis::jsondan(j);
    // Has to be finished before the next loop, which copies the vouchers into gelir, gider, z and
    // the party groups. A class filled in later would not reach those copies.
    for (Fis& f : P.fisler) {
        // A class the voucher brings itself goes before one worked out from the class rows.
        if (!f.sinif.isEmpty()) continue;
        const auto it = siniflar.constFind(_belge_anahtari(f.islem, f.tarih, f.evrak_no));
        if (it == siniflar.constEnd()) continue;
        const QPair<QString, double>* en = nullptr;
        for (const auto& p : *it)
            if (!en || p.second > en->second) en = &p;
        if (en) f.sinif = en->first;
    }
    for (const Fis& f : P.fisler) {
        (f.islem == GELIR ? P.gelir : P.gider) << f;
        // A Z voucher also stays in gelir, so the general income profile counts it too.
        if (_z_mi(f)) P.z << f;
        const QString anahtar = cari_anahtari(f.unvan);
        if (!anahtar.isEmpty()) {
            const QPair<QString, QString> g{f.islem, anahtar};
            // A linear search over a list keeps the groups in the order first met, which decides
            // between equal scores in cari_fisleri.
            auto it = std::find_if(P.satici_gruplari.begin(), P.satici_gruplari.end(), [&](const auto& x) { return x.first == g; });
            if (it == P.satici_gruplari.end()) P.satici_gruplari.append({g, {f}});
            else it->second << f;
        }
        // Each voucher leaves two keys, one by number and one by gross total, so velon_kayitli_mi
        // can recognise it by either.
        P.velon << _belge_anahtari(f.islem, f.tarih, f.evrak_no) << _tutar_anahtari(f.islem, f.tarih, f.brut());
    }
    P.genel.insert(GELIR, _profil_kur(P.gelir));
    P.genel.insert(GIDER, _profil_kur(P.gider));
    P.z_profil = _profil_kur(P.z);
    return P;
}

// Reads and rebuilds everything. A caller with several questions should build one Profil and use
// the overloads that accept it.
Profil profil(const QString& firma) { return _profil_yap(hafiza_oku(firma)); }

// Latest date by text comparison, as in _ilk_tarih. The result is empty when no voucher has a
// date.
QString Profil::son_tarih(const QList<Fis>& fisler) {
    QString t;
    for (const Fis& f : fisler)
        if (!f.tarih.isEmpty() && f.tarih > t) t = f.tarih;
    return t;
}

// Finds a party's vouchers though its name is written differently. The score is the number of
// shared words divided by the size of the smaller word set, and the best group counts from 0.6 on.
// Three words each with two shared give 0.67 and match; one shared out of two gives 0.5 and does
// not.
QList<Fis> Profil::cari_fisleri(const QString& islem, const QString& unvan) const {
    const QStringList hedef = unvan_kelimeleri(unvan);
    if (hedef.isEmpty()) return {};
    // Sets, so that a word repeated in a name counts once.
    const QSet<QString> hedef_k(hedef.cbegin(), hedef.cend());
    const QList<Fis>* en = nullptr;
    double en_puan = 0;
    for (const auto& [g, fisler] : satici_gruplari) {
        if (g.first != islem || fisler.isEmpty()) continue;
        // The first voucher stands for its group. The others agree with it in the words that make
        // up the group key, so only later words can differ.
        const QStringList s = unvan_kelimeleri(fisler.first().unvan);
        const QSet<QString> sk(s.cbegin(), s.cend());
        // intersect() changes the set it is called on, so it works on a copy; the full size of sk
        // is still needed for the score.
        const int ortak = int(QSet<QString>(sk).intersect(hedef_k).size());
        if (ortak == 0) continue;
        // Dividing by the smaller set lets a short name match a longer one in full: {A, B} against
        // {A, B, C} gives 2 / 2 = 1.
        const double puan = double(ortak) / std::max<qsizetype>(1, std::min(sk.size(), hedef_k.size()));
        if (!en || puan > en_puan) {
            en = &fisler;
            en_puan = puan;
        }
    }
    return en && en_puan >= 0.6 ? *en : QList<Fis>();
}

// Looks at the vouchers of all parties. gider_alanlari uses it when a supplier's own vouchers show
// a class but no sub-type.
Deger Profil::sinif_alt_turu(const QString& islem, const QString& sinif) const {
    Sayim s;
    for (const Fis& f : fisler)
        if (f.islem == islem && f.sinif == sinif) s.ekle(f.kayit_alt_turu);
    return _deger(s);
}

bool Profil::velon_kayitli_mi(const QString& islem, const QString& tarih, const QString& evrak_no,
                              std::optional<double> toplam) const {
    // A blank number is not looked up: it would match another voucher of that day which has no
    // number either.
    if (!evrak_no.trimmed().isEmpty() && velon.contains(_belge_anahtari(islem, tarih, evrak_no))) return true;
    // The amount decides when the number does not. A voucher of the same side and day with the
    // same total to the kuruş counts as the same document, even under another number. Without
    // toplam the answer is no.
    return toplam && velon.contains(_tutar_anahtari(islem, tarih, *toplam));
}

// ---- Patterns ---------------------------------------------------------------------------------

QStringList _kalip_anahtari(const Fis& f) {
    // The order must follow KALIP_SUTUNLARI, because kaliplar pairs the two lists by index; a part
    // moved here would land under the wrong column heading.
    return {f.kategori, f.belge_turu, f.belge_turu_db, f.alis_satis_turu, f.kod_ham, f.kdv_istisna, f.kayit_alt_turu, f.tevkifat};
}

// Groups the vouchers of one side by identity and describes each group. The ids are ranks, L1 or
// G1 being the most frequent, so they hold only for the same profile and the same yalniz_tam;
// vouchers learned later can renumber them.
QList<Kalip> kaliplar(const Profil& P, const QString& islem, bool yalniz_tam) {
    QList<QPair<QStringList, QList<Fis>>> gruplar;
    for (const Fis& f : islem == GELIR ? P.gelir : P.gider) {
        if (yalniz_tam && f.kayit_alt_turu.isEmpty()) continue;
        const QStringList a = _kalip_anahtari(f);
        auto it = std::find_if(gruplar.begin(), gruplar.end(), [&](const auto& g) { return g.first == a; });
        if (it == gruplar.end()) gruplar.append({a, {f}});
        else it->second << f;
    }
    std::sort(gruplar.begin(), gruplar.end(), [](const auto& a, const auto& b) {
        // Larger groups come first. Equal sizes are ordered by identity, which makes the numbering
        // repeatable, as std::sort alone does not keep the order of equals.
        if (a.second.size() != b.second.size()) return a.second.size() > b.second.size();
        return a.first < b.first;
    });
    QList<Kalip> l;
    for (qsizetype n = 0; n < gruplar.size(); ++n) {
        const auto& [anahtar, fisler] = gruplar[n];
        Kalip k;
        k.id = (islem == GELIR ? u'L' : u'G') + QString::number(n + 1);
        k.islem = islem;
        k.anahtar = anahtar;
        k.fisler = fisler;
        k.adet = int(fisler.size());
        for (qsizetype i = 0; i < KALIP_SUTUNLARI.size(); ++i)
            if (!anahtar[i].isEmpty()) k.alanlar.insert(KALIP_SUTUNLARI[i], anahtar[i]);
        Sayim faaliyet, satici, aciklama;
        int unvanli = 0, sabit = 0;
        for (const Fis& f : fisler) {
            faaliyet.ekle(f.faaliyet_kodu);
            satici.ekle(f.unvan);
            // The first name found is kept; it is not part of the identity, so vouchers of one
            // group may lack it.
            if (k.alt_tur_adi.isEmpty()) k.alt_tur_adi = f.kayit_alt_turu_adi;
            const QString unvan_k = katli(f.unvan);
            const QStringList unvan_s = unvan_kelimeleri(f.unvan);
            for (const Satir& s : f.satirlar) {
                aciklama.ekle(s.aciklama);
                const QString a = katli(s.aciklama);
                // An empty description must not go on: contains() is true for an empty text, and
                // it would be counted as taken from the title.
                if (a.isEmpty()) continue;
                // A description counts as taken from the party's title when the folded title
                // contains it or when two of its telling words occur in the title. Anything else
                // counts as fixed wording.
                int ortak = 0;
                for (const QString& w : unvan_kelimeleri(s.aciklama))
                    if (unvan_s.contains(w)) ++ortak;
                (unvan_k.contains(a) || ortak >= 2 ? unvanli : sabit) += 1;
            }
        }
        // The activity code is not part of the identity, so one pattern may hold several. The most
        // frequent wins, and the company's own code steps in when no voucher has one.
        const QString fk = faaliyet.en_cok(1).value(0, P.faaliyet_kodu);
        if (!fk.isEmpty()) k.alanlar.insert(QStringLiteral("FAALIYET KODU"), fk);
        k.saticilar = satici.en_cok(6);
        k.aciklamalar = aciklama.en_cok(6);
        k.son_tarih = Profil::son_tarih(fisler);
        // A tie goes to "unvan", and so does a group without any description (0 >= 0). The fixed
        // text is therefore set only where fixed wording is in the majority.
        k.aciklama_kipi = unvanli >= sabit ? QStringLiteral("unvan") : QStringLiteral("sabit");
        if (k.aciklama_kipi == u"sabit") k.aciklama_sabit = aciklama.en_cok(1).value(0);
        l << k;
    }
    return l;
}

// A reduced copy of the patterns for yz_okuma. The id travels along unchanged, as it is what
// kalip_bul accepts as kalip_id.
QList<yz_okuma::Kalip> kalip_ozetleri(const QList<Kalip>& kaliplar_) {
    QList<yz_okuma::Kalip> l;
    for (const Kalip& k : kaliplar_) {
        yz_okuma::Kalip o;
        o.id = k.id;
        o.belge_turu = k.alanlar.value(QStringLiteral("BELGE TURU"));
        o.db = k.alanlar.value(QStringLiteral("BELGE TÜRÜ(DB)"));
        o.alt_tur = k.alanlar.value(QStringLiteral("KAYIT ALT TÜRÜ")) + u' ' + k.alt_tur_adi;
        o.adet = k.adet;
        o.saticilar = k.saticilar;
        o.aciklamalar = k.aciklamalar;
        l << o;
    }
    return l;
}

// Asks four sources in order of strength: the tax number, the party's name, a pattern id given by
// the caller, and the document type. The first that leads to a pattern wins. A history whose
// vouchers have no sub-type names no pattern and leaves the question to the next source.
KalipBulgusu kalip_bul(const Profil& P, const QString& islem, const QString& satici, const QString& vkn,
                       const QString& db_ipucu, const QString& kalip_id) {
    const QList<Kalip> l = kaliplar(P, islem, true);
    if (l.isEmpty()) return {};
    const QString rakam = _vkn_temiz(vkn);
    // Fewer than ten digits are too few for a match, so a fragment of a number does not reach the
    // comparison.
    if (rakam.size() >= 10) {
        QList<Fis> gecmis;
        for (const Fis& f : islem == GELIR ? P.gelir : P.gider)
            if (_vkn_temiz(f.vkn) == rakam) gecmis << f;
        if (const auto k = _kalibi(l, _baskin_anahtar(gecmis)))
            return {k, QStringLiteral("VKN geçmişi (%1 fiş)").arg(gecmis.size()), gecmis};
    }
    if (!satici.trimmed().isEmpty()) {
        const QList<Fis> gecmis = P.cari_fisleri(islem, satici);
        if (const auto k = _kalibi(l, _baskin_anahtar(gecmis)))
            return {k, QStringLiteral("satıcı geçmişi (%1 fiş)").arg(gecmis.size()), gecmis};
    }
    if (!kalip_id.isEmpty())
        for (const Kalip& k : l)
            if (k.id == kalip_id) return {k, QStringLiteral("yapay zekâ (geçmiş kalıp %1)").arg(kalip_id), {}};
    // An empty hint must be kept out, since every type text contains the empty text and all
    // patterns would seem to fit.
    if (const QString ipucu = katli(db_ipucu); !ipucu.isEmpty()) {
        // Pointers into l, which stays unchanged until the function returns; the result copies the
        // pattern out.
        QList<const Kalip*> uyan;
        int toplam = 0;
        for (const Kalip& k : l)
            if (katli(k.alanlar.value(QStringLiteral("BELGE TÜRÜ(DB)"))).contains(ipucu)) {
                uyan << &k;
                toplam += k.adet;
            }
        // The patterns come sorted by size, so the first that fits is the largest. It needs two
        // vouchers and four fifths of those that fit: 8 of 10 is accepted, 7 of 10 is not, and a
        // single voucher is never enough.
        if (!uyan.isEmpty() && uyan.first()->adet >= 2 && uyan.first()->adet >= 0.8 * toplam)
            return {*uyan.first(), QStringLiteral("bu belge türünde baskın kalıp"), {}};
    }
    return {};
}

// Turns a sub-type code into its name. Text that is not two numbers with a hyphen between them is
// taken for a name already and returned trimmed. An empty result for a code means its name is
// unknown, and hizli_fis_uret stops on that.
QString kat_adi(const Profil& P, const QString& islem, const QString& deger) {
    static const QRegularExpression kod(QStringLiteral("^\\d+-\\d+$"));
    const QString d = deger.trimmed();
    if (d.isEmpty() || !kod.match(d).hasMatch()) return d;
    // The learned names are filed by side: "0" for income, "1" for the rest. The other sections
    // are searched only when this one has no name for the code.
    const std::string tur = islem == GELIR ? "0" : "1";
    const auto bul = [&](const Json& t) -> QString {
        const Json& a = fis_ortak::json_al(fis_ortak::json_al(t, "KAYIT_ALT_TURU"), d.toUtf8().constData());
        return fis_ortak::json_metin(a).trimmed();
    };
    if (const QString a = bul(fis_ortak::json_al(P.adlar, tur.c_str())); !a.isEmpty()) return a;
    if (P.adlar.is_object())
        for (auto it = P.adlar.begin(); it != P.adlar.end(); ++it)
            if (it.key() != tur)
                if (const QString a = bul(it.value()); !a.isEmpty()) return a;
    return {};
}

// ---- Fields for the producers -----------------------------------------------------------------

QPair<QMap<QString, QString>, QStringList> z_alanlari(const QString& firma) { return z_alanlari(firma, profil(firma)); }

// Column values for Z report rows, with a note for each listed field whose value is not certain.
// Without learned Z vouchers both results are empty, and the caller falls back to its own
// defaults.
QPair<QMap<QString, QString>, QStringList> z_alanlari(const QString&, const Profil& P) {
    QMap<QString, QString> alanlar;
    QStringList notlar;
    if (P.z.isEmpty()) return {alanlar, notlar};
    // The third part says whether the general income profile may step in when the Z vouchers do
    // not show the field.
    static const QList<std::tuple<QString, QString, bool>> ESLER{
        {QStringLiteral("KATEGORİ"), QStringLiteral("kategori"), false},
        {QStringLiteral("BELGE TURU"), QStringLiteral("belge_turu"), false},
        {QStringLiteral("BELGE TÜRÜ(DB)"), QStringLiteral("belge_turu_db"), false},
        {QStringLiteral("ALIŞ/SATIŞ TÜRÜ"), QStringLiteral("alis_satis_turu"), false},
        {QStringLiteral("KOD"), QStringLiteral("kod"), false},
        {QStringLiteral("AÇIKLAMA"), QStringLiteral("satir_aciklama"), false},
        {QStringLiteral("KAYIT ALT TÜRÜ"), QStringLiteral("kayit_alt_turu"), true},
        {QStringLiteral("FAALIYET KODU"), QStringLiteral("faaliyet_kodu"), true},
    };
    const AlanProfili gelir = P.genel.value(GELIR);
    for (const auto& [baslik, alan, genelden] : ESLER) {
        Deger d = P.z_profil.value(alan);
        if (!d && genelden) d = gelir.value(alan);
        if (!d) continue;
        alanlar.insert(baslik, d.deger);
        // An uncertain value is still used; the note only tells in how many of the vouchers it was
        // seen.
        if (!d.kesin())
            notlar << QStringLiteral("%1 '%2' %3/%4 fişte görüldü — kesin değil")
                          .arg(ALAN_ADLARI().value(alan), d.deger, QString::number(d.adet), QString::number(d.toplam));
    }
    // The company card's code is the last resort, after the Z vouchers and the general income
    // profile.
    if (!alanlar.contains(QStringLiteral("FAALIYET KODU")) && !P.faaliyet_kodu.isEmpty())
        alanlar.insert(QStringLiteral("FAALIYET KODU"), P.faaliyet_kodu);
    if (const Deger d = P.z_profil.value(QStringLiteral("kdv_istisna")); d) alanlar.insert(QStringLiteral("KDV İSTİSNASI"), d.deger);
    return {alanlar, notlar};
}

GiderAlanlari gider_alanlari(const QString& firma, const QString& satici) { return gider_alanlari(firma, satici, profil(firma)); }

// Each field is looked for in the supplier's own vouchers first and then in the expenses as a
// whole. Two fields have an extra step: the sub-type may come through the supplier's class, the
// activity code from the income side. kaynak tells whether a supplier history was found, not where
// each single value came from.
GiderAlanlari gider_alanlari(const QString&, const QString& satici, const Profil& P) {
    GiderAlanlari S;
    const QList<Fis> gecmis = P.cari_fisleri(GIDER, satici);
    const AlanProfili sp = gecmis.isEmpty() ? AlanProfili() : _profil_kur(gecmis);
    S.kaynak = gecmis.isEmpty() ? QStringLiteral("firmanın gider geneli") : QStringLiteral("satıcı geçmişi (%1 fiş)").arg(gecmis.size());
    const AlanProfili gider = P.genel.value(GIDER), gelir = P.genel.value(GELIR);
    static const QList<QPair<QString, QString>> ESLER{
        {QStringLiteral("KATEGORİ"), QStringLiteral("kategori")},
        {QStringLiteral("BELGE TURU"), QStringLiteral("belge_turu")},
        {QStringLiteral("BELGE TÜRÜ(DB)"), QStringLiteral("belge_turu_db")},
        {QStringLiteral("ALIŞ/SATIŞ TÜRÜ"), QStringLiteral("alis_satis_turu")},
        {QStringLiteral("KOD"), QStringLiteral("kod")},
        {QStringLiteral("KAYIT ALT TÜRÜ"), QStringLiteral("kayit_alt_turu")},
        {QStringLiteral("FAALIYET KODU"), QStringLiteral("faaliyet_kodu")},
    };
    for (const auto& [baslik, alan] : ESLER) {
        Deger d = sp.value(alan);
        // If the supplier's vouchers show a class but no sub-type, the sub-type most used with
        // that class across all expenses is taken. This goes before the general expense profile
        // because it is closer to the supplier.
        if (!d && alan == u"kayit_alt_turu")
            if (const Deger s = sp.value(QStringLiteral("sinif")); s) d = P.sinif_alt_turu(GIDER, s.deger);
        if (!d) d = gider.value(alan);
        if (!d && alan == u"faaliyet_kodu") d = gelir.value(alan);
        // Only the sub-type, the category and the document type are reported as missing; other
        // fields without a value are simply left out.
        if (d) S.alanlar.insert(baslik, d.deger);
        else if (alan == u"kayit_alt_turu" || alan == u"kategori" || alan == u"belge_turu") S.eksik << ALAN_ADLARI().value(alan);
    }
    // Description and withholding are taken from the supplier's own history alone, and only when
    // certain. There is no general fallback, since another supplier's text or withholding says
    // nothing about this one.
    if (const Deger d = sp.value(QStringLiteral("satir_aciklama")); d.kesin()) S.alanlar.insert(QStringLiteral("AÇIKLAMA"), d.deger);
    if (const Deger d = sp.value(QStringLiteral("tevkifat")); d.kesin()) S.alanlar.insert(QStringLiteral("TEVKİFAT"), d.deger);
    return S;
}

// The withheld share as a fraction: "9/10" gives 0.9, and text after the fraction is ignored.
// Without a fraction, or with a zero below the line, it is 0, which leaves the expected VAT
// unreduced.
double tevkif_payi(const QString& tevkifat) {
    static const QRegularExpression r(QStringLiteral("^\\s*(\\d+)\\s*/\\s*(\\d+)"));
    const auto m = r.match(tevkifat);
    if (!m.hasMatch()) return 0;
    const double b = m.captured(2).toDouble();
    return b == 0 ? 0 : m.captured(1).toDouble() / b;
}

// Collects findings and changes no row. Row numbers start at 1, and one row can appear several
// times, once for each rule it breaks.
QList<QPair<int, QString>> satir_denetle(const QList<CsvSatiri>& satirlar, const QStringList& gerekli) {
    QList<QPair<int, QString>> l;
    QSet<QString> gorulen;
    for (qsizetype i = 0; i < satirlar.size(); ++i) {
        const CsvSatiri& r = satirlar[i];
        const int no = int(i + 1);
        for (const QString& b : gerekli)
            if (r.value(b).trimmed().isEmpty()) l.append({no, QStringLiteral("%1 boş").arg(b)});
        // Amounts that are empty or unreadable arrive as 0, so they usually show up as a sum that
        // does not add up.
        const double net = _csv_tutari(r.value(QStringLiteral("TUTAR")));
        const double kdv = _csv_tutari(r.value(QStringLiteral("KDV TUTARI")));
        const double brut = _csv_tutari(r.value(QStringLiteral("TOPLAM TUTAR")));
        // Two kuruş are allowed for rounding, and the 1e-9 absorbs binary error at the limit:
        // 100,00 + 20,00 against 120,02 passes, against 120,03 it does not.
        if (std::abs(net + kdv - brut) > 0.02 + 1e-9)
            l.append({no, QStringLiteral("TUTAR + KDV ≠ TOPLAM (%1 + %2 ≠ %3)").arg(_yuzde(net), _yuzde(kdv), _yuzde(brut))});
        const QString oran_m = r.value(QStringLiteral("KDV ORANI"));
        const auto oran = oran_coz(Json(oran_m.toStdString()));
        // Without a usable rate there is no expected VAT, so the row gets this finding in place of
        // the calculation check.
        if (!oran || *oran < 0 || *oran > 20) {
            l.append({no, QStringLiteral("KDV oranı geçersiz: '%1'").arg(oran_m)});
        } else {
            // Net 1000 at 20 percent gives 200; with a withholding of 9/10 only a tenth stays, 20.
            // The allowed difference is half a percent but at least 0.05, so 1.00 for an expected
            // 200 and 0.05 for an expected 5.
            double beklenen = net * *oran / 100.0;
            const QString tev = r.value(QStringLiteral("TEVKİFAT"));
            if (!tev.trimmed().isEmpty()) beklenen *= 1.0 - tevkif_payi(tev);
            if (std::abs(beklenen - kdv) > std::max(0.05, 0.005 * std::abs(beklenen)) + 1e-9)
                l.append({no, QStringLiteral("KDV oranla tutmuyor: %%1 × %2 = %3, yazılan %4")
                                  .arg(oran_m.trimmed(), _yuzde(net), _yuzde(beklenen), _yuzde(kdv))});
        }
        if (_csv_tutari(r.value(QStringLiteral("KREDİLİ TUTAR"))) > brut + 0.02 + 1e-9)
            l.append({no, QStringLiteral("KREDİLİ TUTAR toplamı aşıyor")});
        const QString evrak = r.value(QStringLiteral("EVRAK NO")).trimmed();
        if (!evrak.isEmpty()) {
            // The rate belongs to the key because one document rightly has a row for each rate.
            // The control character between the parts keeps neighbouring values from running
            // together into a false match.
            const QString a = QStringList{r.value(QStringLiteral("EVRAK TARİHİ")).trimmed(), evrak, oran_m.trimmed(),
                                          r.value(QStringLiteral("SOYADI ÜNVAN")).trimmed()}
                                  .join(QChar(0x1f));
            if (gorulen.contains(a)) l.append({no, QStringLiteral("aynı evrak + oran ikinci kez yazılmış")});
            gorulen << a;
        }
    }
    return l;
}

// ---- Status and report ------------------------------------------------------------------------

QString _tr_tarih(const QString& iso) {
    // Text that is not a ten-character ISO date is shown as it stands instead of being lost; an
    // empty one becomes a dash.
    if (iso.isEmpty()) return QStringLiteral("—");
    const QDate d = QDate::fromString(iso, QStringLiteral("yyyy-MM-dd"));
    return d.isValid() && iso.size() == 10 ? d.toString(QStringLiteral("dd.MM.yyyy")) : iso;
}

QString durum_metni(const QString& firma) { return durum_metni(firma, profil(firma)); }

// One line for the screen, empty when nothing has been learned. The Z part appears only when there
// are Z vouchers, and missing values in it become dashes.
QString durum_metni(const QString&, const Profil& P) {
    if (P.bos()) return {};
    QString m = QStringLiteral("Velon'dan öğrenildi: %1 gelir · %2 gider fişi").arg(P.gelir.size()).arg(P.gider.size());
    if (!P.z.isEmpty()) {
        const QString a = P.z_profil.value(QStringLiteral("satir_aciklama")).deger;
        const QString k = P.z_profil.value(QStringLiteral("kod")).deger;
        m += QStringLiteral(" · Z: %1 · kod %2 · son %3")
                 .arg(a.isEmpty() ? QStringLiteral("—") : a, k.isEmpty() ? QStringLiteral("—") : k,
                      _tr_tarih(Profil::son_tarih(P.z)));
    }
    return m;
}

QString ogrenme_raporu(const QString& firma) { return ogrenme_raporu(firma, profil(firma)); }

QString ogrenme_raporu(const QString&, const Profil& P) {
    if (P.bos()) return QStringLiteral("Henüz öğrenme yok.");
    QStringList s;
    // The lists are held by pointer and belong to P, which outlives this call; the profiles are
    // copies.
    const QList<std::tuple<QString, const QList<Fis>*, AlanProfili>> bolumler{
        {QStringLiteral("Z RAPORU"), &P.z, P.z_profil},
        {QStringLiteral("GELİR (genel)"), &P.gelir, P.genel.value(GELIR)},
        {QStringLiteral("GİDER (genel)"), &P.gider, P.genel.value(GIDER)},
    };
    for (const auto& [baslik, fisler, alanlar] : bolumler) {
        if (fisler->isEmpty()) continue;
        s << QStringLiteral("%1 — %2 fiş · %3 – %4")
                 .arg(baslik, QString::number(fisler->size()), _tr_tarih(_ilk_tarih(*fisler)), _tr_tarih(Profil::son_tarih(*fisler)));
        for (const QString& alan : ALANLAR) {
            const Deger d = alanlar.value(alan);
            const QString etiket = ALAN_ADLARI().value(alan).leftJustified(18);
            // A field without a value gets a line only if it is the sub-type or the activity code;
            // the others are passed over.
            if (d)
                s << QStringLiteral("   %1 %2  (%3/%4%5)")
                         .arg(etiket, d.deger, QString::number(d.adet), QString::number(d.toplam),
                              d.kesin() ? QString() : QStringLiteral(" · kesin değil"));
            else if (alan == u"kayit_alt_turu" || alan == u"faaliyet_kodu")
                s << QStringLiteral("   %1 — öğrenilmedi (Gelir Gider dökümünü öğretin)").arg(etiket);
        }
    }
    for (const auto& [baslik, islem] : {std::pair{QStringLiteral("GİDER KALIPLARI"), GIDER},
                                         std::pair{QStringLiteral("GELİR KALIPLARI"), GELIR}}) {
        // Built with yalniz_tam like the list in kalip_bul, so the ids printed here are the ones
        // that function knows for the same profile.
        const QList<Kalip> l = kaliplar(P, islem, true);
        if (l.isEmpty()) continue;
        s << QString() << QStringLiteral("%1 (Velon'daki gerçek girişlerden — yeni belge bunlardan birine bağlanır)").arg(baslik);
        for (const Kalip& k : l.mid(0, 20)) {
            const QString db = k.alanlar.value(QStringLiteral("BELGE TÜRÜ(DB)"));
            s << QStringLiteral("   %1 %2 fiş · %3 · DB: %4 · alt tür %5 %6 · örnek: %7")
                     .arg(k.id.leftJustified(4), QString::number(k.adet).rightJustified(3),
                          k.alanlar.value(QStringLiteral("BELGE TURU")), db.isEmpty() ? QStringLiteral("—") : db,
                          k.alanlar.value(QStringLiteral("KAYIT ALT TÜRÜ")), k.alt_tur_adi,
                          k.saticilar.mid(0, 2).join(QStringLiteral(", ")));
        }
    }
    if (!P.faaliyet_kodu.isEmpty()) s << QString() << QStringLiteral("Faaliyet kodu (Velon firma kartı): %1").arg(P.faaliyet_kodu);
    return s.join(u'\n');
}

} // namespace cekirdek::isletme_ogren
