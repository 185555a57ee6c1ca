#pragma once

class BarcodeScanner;

// The scanner on a desktop's camera (Qt Multimedia), reading frames with ZXing.
BarcodeScanner& desktopBarcodeScanner();
