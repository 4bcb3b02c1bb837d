// Selects, in the first dropdown of this document that has one, the first option whose text
// holds the period and a "/"; true when one was selected, nothing otherwise.
// arguments: period text.
var p = arguments[0], l = document.querySelectorAll('select');
for (var i = 0; i < l.length; i++) {
  var k = l[i];
  for (var j = 0; j < k.options.length; j++) {
    var t = String(k.options[j].text);
    if (t.indexOf(p) >= 0 && t.indexOf('/') >= 0) {
      k.selectedIndex = j;
      k.dispatchEvent(new Event('change', {bubbles: true}));
      return true;
    }
  }
}
return null;
