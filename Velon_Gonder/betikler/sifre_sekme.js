// Clicks the tab of this caption: document by document (the top one first, then its frames
// depth first), in three passes by kind (links with an address; links and buttons; cells,
// divisions, spans and list items), the first element whose trimmed text equals the caption
// and that has fewer than three child elements. With `katli` the element's text (else its
// value) is folded first, and the second pass also takes button inputs. Whether one was clicked.
// arguments: caption, katli.
var baslik = arguments[0], katli = !!arguments[1];
function kat(s) {
  s = String(s || '').toLocaleUpperCase('tr-TR');
  var a = 'ÇĞİÖŞÜ', b = 'CGIOSU', r = '';
  for (var i = 0; i < s.length; i++) { var j = a.indexOf(s[i]); r += j >= 0 ? b[j] : s[i]; }
  return r.replace(/\s+/g, ' ').trim();
}
var gecisler = [
  'a[href]',
  katli ? 'a, button, input[type=button], input[type=submit]' : 'a, button',
  'td, th, div, span, li'
];
function metni(el) {
  var t = String(el.innerText || el.textContent || '').trim();
  if (katli) { if (!t) t = String(el.value || ''); return kat(t); }
  return t;
}
function dene(d) {
  for (var g = 0; g < gecisler.length; g++) {
    var l = d.querySelectorAll(gecisler[g]);
    for (var i = 0; i < l.length; i++) {
      if (l[i].children.length < 3 && metni(l[i]) === baslik) { l[i].click(); return true; }
    }
  }
  return false;
}
function gez(w, derinlik) {
  var d;
  try { d = w.document; if (!d) return false; } catch (e) { return false; }
  if (dene(d)) return true;
  if (derinlik >= 4) return false;
  for (var k = 0; k < w.frames.length; k++) if (gez(w.frames[k], derinlik + 1)) return true;
  return false;
}
try { return gez(window, 0); } catch (e) { return false; }
