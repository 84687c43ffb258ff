// The HTTP layer against small servers on loopback: a redirect is reported and not followed, an
// answer over the size limit is not read, and each time limit is told apart.
#include "platform/http/http_client.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using platform::http::Failure;
using platform::http::Request;
using platform::http::Response;

namespace {

// A listening loopback socket; backlog 0 when it is never to accept.
int listenLoopback(int& port, int backlog = 8) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    const int one = 1;
    ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    // The port is left at zero, so bind takes a free one and getsockname reads back which it was.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(s, backlog) != 0 ||
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) != 0)
        ADD_FAILURE() << "no loopback socket";
    port = ntohs(a.sin_port);
    return s;
}

// Answers every request with what `answer` writes, in a thread of its own, and counts them.
class Server {
public:
    // The socket already listens when the thread starts, so url() holds as soon as the constructor
    // returns and an early client waits in the backlog.
    explicit Server(std::function<void(int)> answer) : answer_(std::move(answer)) {
        socket_ = listenLoopback(port_);
        thread_ = std::thread([this] { run(); });
    }
    // The thread sees the flag at its next 50 ms poll, or after the answer it is busy with.
    // Joining before the close keeps run() from using a descriptor that is already gone.
    ~Server() {
        stop_ = true;
        thread_.join();
        ::close(socket_);
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int requests() const { return requests_; }

private:
    void run() {
        while (!stop_) {
            pollfd p{socket_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            const int c = ::accept(socket_, nullptr, nullptr);
            if (c < 0) continue;
            // The request: headers and the body they announce.
            std::string in;
            char buf[4096];
            std::size_t fim = std::string::npos;
            // A request can arrive in pieces, so reading goes on until the blank line that ends
            // the headers. If the client hangs up first, fim stays npos, the body is not waited
            // for, and the request is still counted and answered.
            while ((fim = in.find("\r\n\r\n")) == std::string::npos) {
                const ssize_t n = ::recv(c, buf, sizeof buf, 0);
                if (n <= 0) break;
                in.append(buf, std::size_t(n));
            }
            std::size_t corpo = 0;
            const std::size_t cl = in.find("Content-Length: ");
            // 16 is the length of "Content-Length: ", and stoul stops at the line break after the
            // digits.
            if (cl != std::string::npos) corpo = std::stoul(in.substr(cl + 16));
            // With the headers' end found at 200 and the 18-byte body of post(), this waits for
            // 200 + 4 + 18 = 222 bytes. Closing a socket with unread input can reset the
            // connection and lose the answer.
            while (fim != std::string::npos && in.size() < fim + 4 + corpo) {
                const ssize_t n = ::recv(c, buf, sizeof buf, 0);
                if (n <= 0) break;
                in.append(buf, std::size_t(n));
            }
            // Counted before answering, so a client that has its answer finds its request already
            // in requests().
            ++requests_;
            answer_(c);
            ::shutdown(c, SHUT_RDWR);
            ::close(c);
        }
    }
    std::function<void(int)> answer_;
    int socket_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

// send may take only part of the data, so the loop goes on from where it stopped. MSG_NOSIGNAL
// makes a closed connection an error return instead of a SIGPIPE, which would end the test
// program.
void write(int c, const std::string& s) {
    std::size_t sent = 0;
    while (sent < s.size()) {
        const ssize_t n = ::send(c, s.data() + sent, s.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return; // the client gave up
        sent += std::size_t(n);
    }
}

Request post(const std::string& url) {
    Request r;
    r.method = "POST";
    r.url = QString::fromStdString(url);
    r.body = R"({"documento":"OP"})";
    r.user = QStringLiteral("pcp");
    r.password = QStringLiteral("S3nha:Secreta-91");
    r.connectTimeoutMs = 2000;
    r.totalTimeoutMs = 5000;
    return r;
}

} // namespace

TEST(HttpClient, ARedirectIsReportedWithItsLocationAndNotFollowed) {
    // Created first because its port goes into the Location. It would answer 200, so a followed
    // redirect would show in the status as well as in the count.
    Server destino([](int c) { write(c, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nOK"); });
    const std::string onde = destino.url("/coletor");
    Server origem([&](int c) {
        write(c, "HTTP/1.1 302 Found\r\nLocation: " + onde + "\r\nContent-Length: 5\r\n\r\nmoved");
    });
    const Response r = platform::http::send(post(origem.url("/webhooks/ordemproducao")));
    EXPECT_TRUE(r.answered()) << r.error.toStdString();
    EXPECT_EQ(r.status, 302);
    EXPECT_EQ(r.location.toStdString(), onde);
    EXPECT_EQ(r.body, "moved");
    EXPECT_EQ(origem.requests(), 1);
    EXPECT_EQ(destino.requests(), 0) << "the credentials went to the Location";
}

TEST(HttpClient, AnAnswerOverTheLimitIsNotRead) {
    // 4096 bytes is one over the 4095 limit and is 1000 in hexadecimal, the size the chunked case
    // writes. Without a Content-Length the excess shows only while the body is being read.
    const std::string corpo(4096, 'x');
    struct Case {
        const char* name;
        std::string answer;
        std::size_t limite;
        bool lido;
    } cases[] = {
        {"announced", "HTTP/1.1 200 OK\r\nContent-Length: 4096\r\n\r\n" + corpo, 4095, false},
        {"unannounced", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + corpo, 4095, false},
        {"chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1000\r\n" + corpo + "\r\n0\r\n\r\n",
         4095, false},
        {"at the limit", "HTTP/1.1 200 OK\r\nContent-Length: 4096\r\n\r\n" + corpo, 4096, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Server s([&](int c) { write(c, k.answer); });
        Request pedido = post(s.url("/webhooks/ordemproducao"));
        pedido.maxAnswerBytes = qsizetype(k.limite);
        const Response r = platform::http::send(pedido);
        if (k.lido) {
            EXPECT_TRUE(r.answered()) << r.error.toStdString();
            EXPECT_EQ(r.body.size(), 4096);
        } else {
            // The bytes that arrived before the limit was passed are not handed over either. The
            // text names 4095, so it has to change with the limit in the table.
            EXPECT_EQ(r.failure, Failure::TooLarge);
            EXPECT_EQ(r.error, QStringLiteral("answer longer than 4095 bytes"));
            EXPECT_TRUE(r.body.isEmpty());
        }
    }
}

TEST(HttpClient, EachTimeLimitIsToldApart) {
    // A server whose queue of connections is full: the connection is never made.
    int cheio = 0;
    const int fila = listenLoopback(cheio, 0);
    std::vector<int> esperando;
    // On Linux a backlog of 0 still lets a connection through, so several are started to use up
    // the room. They are non-blocking because those left over would otherwise hang the test here.
    for (int i = 0; i < 4; ++i) {
        const int c = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(uint16_t(cheio));
        ::connect(c, reinterpret_cast<sockaddr*>(&a), sizeof a);
        esperando.push_back(c);
    }
    ::usleep(100 * 1000);
    Request pedido = post("http://127.0.0.1:" + std::to_string(cheio) + "/webhooks/ordemproducao");
    pedido.connectTimeoutMs = 300;
    Response r = platform::http::send(pedido);
    EXPECT_EQ(r.failure, Failure::ConnectTimeout) << r.error.toStdString();
    // A whole limit shorter than the connection's is the one that ran out.
    pedido.totalTimeoutMs = 200;
    // The connection limit is still 300 ms, so the whole limit of 200 ms ends first and the
    // failure changes its kind.
    r = platform::http::send(pedido);
    EXPECT_EQ(r.failure, Failure::Timeout) << r.error.toStdString();
    for (int c : esperando)
        ::close(c);
    ::close(fila);

    // Connected, but the answer does not come in time.
    Server lento([](int c) {
        ::usleep(1500 * 1000);
        write(c, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nOK");
    });
    pedido = post(lento.url("/webhooks/ordemproducao"));
    // Loopback connects at once, well inside the 2000 ms for connecting; the 300 ms then run out
    // while the server sleeps for 1500.
    pedido.totalTimeoutMs = 300;
    r = platform::http::send(pedido);
    EXPECT_EQ(r.failure, Failure::Timeout) << r.error.toStdString();
}
