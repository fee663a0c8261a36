// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The rich-text view's positions count a line break as the two characters
// CR LF, as its Text does; the document behind it holds one paragraph
// separator per break. These map between the two counts.
namespace TextPositions {

// Text as the view reports it: paragraphs joined by CR LF.
QString toCrLf(const QString &documentText);
// Text as the document takes it: every CR LF (and lone CR or LF) one break.
QString fromCrLf(const QString &text);

// Length of the view's text for a document text whose breaks are '\n'.
int crLfLength(const QString &documentText);
// The document position of a view position. A position between the CR and
// the LF of a break maps to the break; positions past the end map to the end.
int toDocument(const QString &documentText, int crLfPosition);

} // namespace TextPositions
