#pragma once

// Marks an English text that the windows show translated. The mark changes
// nothing in the program: it is where the message template's extraction
// (scripts/update-translation-template) finds the texts. A comment starting
// "TRANSLATORS:" just above a marked text goes to the translators with it,
// when the text starts on the line of its N_( (xgettext drops a comment that
// a line without the text separates from it).
// Placeholders are %1, %2, ...: a translation may reorder them.
#define N_(text) text
