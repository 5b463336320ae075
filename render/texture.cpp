/*
 * Creates a mipmapped GL texture from tightly packed 8-bit pixels, leaves it bound and hands the
 * id to the caller to delete.
 */
#include "render/texture.h"

GLuint CreateTexture(int newWidth, int newHeight, int newChannels, const std::uint8_t* newPixels) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // GL's default alignment of 4 would read a one-channel row of 5 pixels as 8 bytes and skew the
    // picture.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (newChannels == 1)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, newWidth, newHeight, 0, GL_RED, GL_UNSIGNED_BYTE, newPixels);
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, newWidth, newHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     newPixels);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}
