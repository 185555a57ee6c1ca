#pragma once

class QNetworkReply;

// The bound of a reply's size (Api::maxReplyBytes()): an API answer or an image
// (a file saved on request is not bound). The network layer
// holds a reply's whole body before it is read, and the reader makes its own
// copy and nodes beside it: a reply of any size must not be able to take the
// program's memory. No page of the backend comes near the bound.
namespace Http {

// Ends `reply` as soon as its headers declare a body past the bound, or its
// body received grows past it.
void boundReplySize(QNetworkReply* reply);
// Whether boundReplySize ended it.
bool endedTooLarge(const QNetworkReply* reply);

}  // namespace Http
