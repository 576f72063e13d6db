-- note: a comment after PROCEDURE, blanks around the dot and the parameters on the next line.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS pp_hc_t;
-- fixture: CREATE TABLE pp_hc_t (n INT, s VARCHAR(10));
-- call: CALL pp_header_comment(6, 'six');
-- call: SELECT n, s FROM pp_hc_t;
-- result: 6|six
CREATE PROCEDURE /* note */ dbo . pp_header_comment
  @n INT,
  @s VARCHAR(10)
AS
BEGIN
  INSERT INTO pp_hc_t (n, s) VALUES (@n, @s)
END
