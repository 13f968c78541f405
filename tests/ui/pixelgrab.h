// Comparing a window's pixels with a grab committed beside the tests.
#pragma once

#include <QImage>
#include <QString>

// How many pixels differ, and where the first one is; empty when none does.
QString PixelDifferences(const QImage &actual, const QImage &expected);

// Compares the picture with the committed grab at the path; empty when every pixel is the same.
// Otherwise the picture is kept in the folder as "actual-<name of the grab>", named in the text
// returned: after an intended change of the look, check it and copy it over the grab.
QString DifferencesFromGrab(const QImage &actual, const QString &grabPath,
                            const QString &keepFolder);

// The grabs were taken with the fonts that scripts/setup installs: the first of them missing
// here, or empty.
QString MissingGrabFont();
