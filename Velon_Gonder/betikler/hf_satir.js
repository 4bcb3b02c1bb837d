// The quick-voucher screen as the job reads it: the rows 0 to 399 whose `evrakTarih<i>`
// exists (date, number, total and record subtype; the subtype's select fills its options late,
// so while its value is empty the recognised code is read from `data-value`) and the page:
// ready state, address, the last 500 characters of Velon's note area `velonnot`, and whether
// the file input `formFile` exists, and whether the document still holds the mark the upload
// sets before it is pressed.
var r = {hazir: document.readyState, adres: String(location.href), not: '', dosya: false,
         eski: !!window.kalemtoYuklemeOncesi, satirlar: []};
try {
  r.dosya = !!document.querySelector('input[name="formFile"]');
  var n = document.getElementById('velonnot');
  if (n) {
    var t = String(n.innerText || n.textContent || '');
    r.not = t.length > 500 ? t.substring(t.length - 500) : t;
  }
  var deger = function (id) {
    var e = document.getElementById(id);
    return e && e.value != null ? String(e.value) : '';
  };
  for (var i = 0; i < 400; i++) {
    if (!document.getElementById('evrakTarih' + i)) continue;
    var k = document.getElementById('kayitAltTuru' + i), kat = k && k.value != null ? String(k.value) : '';
    if (!kat && k) kat = String(k.getAttribute('data-value') || '').trim();
    r.satirlar.push({i: i, tarih: deger('evrakTarih' + i), no: deger('evrakNo' + i), toplam: deger('topNotBura' + i), kat: kat});
  }
} catch (e) {
  r.hata = String(e && e.message || e);
}
return r;
