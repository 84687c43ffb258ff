// The VNC port is kept to this machine: a wildcard bind of that port lands on loopback, any
// other bind is left as asked.
#include "host_app/loopback_bind.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Binds a new dual-stack socket to [::]:port (port 0: any free one) and returns the address
// and port it got, as "address port".
std::string bindWildcard(int port, int* boundPort = nullptr) {
    const int fd = socket(AF_INET6, SOCK_STREAM, 0);
    if (fd < 0) return "no socket";
    int off = 0;
    setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &off, sizeof off);
    sockaddr_in6 a{};
    a.sin6_family = AF_INET6;
    a.sin6_port = htons(port);
    a.sin6_addr = in6addr_any;
    std::string out = "bind failed";
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
        sockaddr_in6 got{};
        socklen_t len = sizeof got;
        getsockname(fd, reinterpret_cast<sockaddr*>(&got), &len);
        char text[INET6_ADDRSTRLEN] = {};
        inet_ntop(AF_INET6, &got.sin6_addr, text, sizeof text);
        out = text;
        if (boundPort) *boundPort = ntohs(got.sin6_port);
    }
    close(fd);
    return out;
}

} // namespace

TEST(LoopbackBind, OnlyTheVncPortIsKeptToLoopback) {
    int free = 0;
    ASSERT_EQ(bindWildcard(0, &free), "::"); // nothing kept yet
    pcp::host_app::keepOnLoopback(free);
    EXPECT_EQ(bindWildcard(free), "::ffff:127.0.0.1");
    int other = 0;
    EXPECT_EQ(bindWildcard(0, &other), "::");
    pcp::host_app::keepOnLoopback(0);
    EXPECT_EQ(bindWildcard(free), "::");
}
