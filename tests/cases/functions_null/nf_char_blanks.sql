-- note: a CHAR(n) inside ISNULL or COALESCE keeps its blanks in "+"; ISNULL pads its second value to the first one's length
-- call: CALL nf_char_blanks(7, 'ab', NULL);
-- call: CALL nf_char_blanks(NULL, NULL, NULL);
-- result: 7   |ab   |ab   |
-- result:     |x|     |
CREATE PROCEDURE nf_char_blanks @id INT, @c CHAR(5), @s VARCHAR(30) OUTPUT AS
BEGIN
  SET @s = ISNULL(CAST(@id AS char(4)), '') + '|' + COALESCE(@c, 'x') + '|' + ISNULL(@c, '') + '|'
END
