// Marks the content document as the one before the upload and clicks the upload button once.
// Whether the button was there and clicked.
var b = document.getElementById('kaydetBtn');
if (!b) return false;
document.__kto_eski = true;
b.click();
return true;
