#pragma once
// An HTTP server for the update tests. It listens on 127.0.0.1 at a port the system picks, runs in
// its own thread, answers GET requests from a table of routes, serves at most three requests and
// stops when it goes out of scope. Nothing else in the tests talks to a network.

#include <QHostAddress>
#include <QMap>
#include <QMetaObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <atomic>

namespace loopback {

struct Route {
  enum Framing {
    Length,   // a Content-Length header, then the body
    Chunked,  // chunked transfer: no total size
    Short,    // promises twice the body's length, sends the body, hangs up
    Silent,   // reads the request and never answers
  };
  int status = 200;
  QByteArray body;
  Framing framing = Length;
  qsizetype pauseAfter = -1;  // body bytes sent before waiting for resume(); -1: no pause
};

class Server {
 public:
  static constexpr int maxRequests = 3;

  explicit Server(QMap<QString, Route> routes) : routes_(std::move(routes)) {
    context_.moveToThread(&thread_);
    thread_.start();
    QMetaObject::invokeMethod(
        &context_, [this] { listen(); }, Qt::BlockingQueuedConnection);
  }
  ~Server() {
    QMetaObject::invokeMethod(
        &context_, [this] { stop(); }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
  }
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  /// The folder address the program appends its file names to.
  QString base() const { return QStringLiteral("http://127.0.0.1:%1/").arg(port_); }
  /// Requests received so far.
  int requests() const { return requests_.load(); }
  /// Sends the rest of a paused body and hangs up.
  void resume() {
    QMetaObject::invokeMethod(
        &context_,
        [this] {
          if (paused_ == nullptr) return;
          paused_->write(rest_);
          paused_->disconnectFromHost();
          paused_ = nullptr;
        },
        Qt::BlockingQueuedConnection);
  }

  /// A port on 127.0.0.1 where nothing listens (it was free a moment ago).
  static QString refusingBase() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1/").arg(port);
  }

 private:
  void listen() {
    server_ = new QTcpServer(&context_);
    server_->listen(QHostAddress::LocalHost, 0);
    port_ = server_->serverPort();
    QObject::connect(server_, &QTcpServer::newConnection, &context_, [this] {
      while (QTcpSocket* socket = server_->nextPendingConnection()) {
        socket->setParent(&context_);
        auto* received = new QByteArray;
        QObject::connect(socket, &QObject::destroyed, [received] { delete received; });
        QObject::connect(socket, &QTcpSocket::readyRead, &context_, [this, socket, received] {
          received->append(socket->readAll());
          if (!received->contains("\r\n\r\n")) return;
          const QList<QByteArray> requestLine =
              received->left(received->indexOf("\r\n")).split(' ');
          received->clear();
          if (requests_.fetch_add(1) >= maxRequests || requestLine.size() < 2) {
            socket->abort();
            return;
          }
          answer(socket, QString::fromLatin1(requestLine.at(1)));
        });
      }
    });
  }

  void answer(QTcpSocket* socket, const QString& path) {
    const Route route = routes_.value(path, Route{404, "Not Found", Route::Length, -1});
    if (route.framing == Route::Silent) return;
    const qsizetype pause = route.pauseAfter < 0 ? route.body.size() : route.pauseAfter;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(route.status) +
                      (route.status < 300 ? " OK" : " Failed") +
                      "\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n";
    QByteArray first, rest;
    switch (route.framing) {
      case Route::Chunked: {
        head += "Transfer-Encoding: chunked\r\n\r\n";
        const auto chunk = [](const QByteArray& b) {
          return b.isEmpty() ? QByteArray()
                             : QByteArray::number(b.size(), 16) + "\r\n" + b + "\r\n";
        };
        first = chunk(route.body.left(pause));
        rest = chunk(route.body.mid(pause)) + "0\r\n\r\n";
        break;
      }
      case Route::Short:
        head += "Content-Length: " + QByteArray::number(route.body.size() * 2) + "\r\n\r\n";
        first = route.body;
        break;
      default:
        head += "Content-Length: " + QByteArray::number(route.body.size()) + "\r\n\r\n";
        first = route.body.left(pause);
        rest = route.body.mid(pause);
        break;
    }
    socket->write(head + first);
    if (route.pauseAfter >= 0) {
      paused_ = socket;
      rest_ = rest;
      return;
    }
    socket->write(rest);
    socket->disconnectFromHost();
  }

  void stop() {
    delete server_;
    server_ = nullptr;
    for (QTcpSocket* socket : context_.findChildren<QTcpSocket*>()) {
      socket->abort();
      delete socket;
    }
    paused_ = nullptr;
  }

  QMap<QString, Route> routes_;
  QThread thread_;
  QObject context_;
  QTcpServer* server_ = nullptr;
  quint16 port_ = 0;
  std::atomic<int> requests_{0};
  QTcpSocket* paused_ = nullptr;
  QByteArray rest_;
};

}  // namespace loopback
