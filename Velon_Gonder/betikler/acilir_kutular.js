// Every dropdown of this document in document order: the element, its option texts (trimmed,
// empty ones dropped) and the trimmed text of its selected option.
var l = document.querySelectorAll('select'), r = [];
for (var i = 0; i < l.length; i++) {
  var k = l[i], m = [];
  for (var j = 0; j < k.options.length; j++) {
    var t = String(k.options[j].text).trim();
    if (t) m.push(t);
  }
  var s = k.selectedIndex >= 0 && k.options[k.selectedIndex] ? String(k.options[k.selectedIndex].text).trim() : '';
  r.push({oge: k, secenekler: m, secili: s});
}
return r;
