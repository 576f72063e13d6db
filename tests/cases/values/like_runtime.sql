-- note: LIKE and PATINDEX of a pattern built at run time (a variable, an expression, a column) read T-SQL's classes, [a-c], [^a-c], and its ESCAPE, where a plain LIKE matches "[" as a character; SIMILAR TO's own "(" and ")" stay characters
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS lrt_codes; DROP TABLE IF EXISTS lrt_rules;
-- fixture: CREATE TABLE lrt_codes (code VARCHAR(20)); CREATE TABLE lrt_rules (id INT, pattern VARCHAR(20));
-- fixture: INSERT INTO lrt_codes VALUES ('A1'), ('B2'), ('C3'), ('D4'), ('10% off'), ('100 off'), ('x(y)'), ('xy');
-- fixture: INSERT INTO lrt_rules VALUES (1, '[A-C]%'), (2, '[^A-C]_'), (3, 'x(y)');
-- call: SELECT lrt_clean('Jobs & Careers', ' &'), lrt_clean('a-b_c', '_-'), lrt_clean('plain', 'z');
-- call: BEGIN;
-- call: CALL lrt_match('[B-D]%', '10!%', NULL, NULL, NULL);
-- call: FETCH ALL FROM "<unnamed portal 1>";
-- call: COMMIT;
-- result: JobsCareers|abc|plain
-- result: 3|1|<unnamed portal 1>
-- result: 1|3
-- result: 2|2
-- result: 3|1
CREATE FUNCTION lrt_clean (@string VARCHAR(200), @remove VARCHAR(20)) RETURNS VARCHAR(200) AS
BEGIN
  WHILE @string LIKE '%[' + @remove + ']%'
    SET @string = REPLACE(@string, SUBSTRING(@string, PATINDEX('%[' + @remove + ']%', @string), 1), '')
  RETURN @string
END
GO
CREATE PROCEDURE lrt_match @p VARCHAR(20), @q VARCHAR(20), @by_param INT OUTPUT, @escaped INT OUTPUT AS
BEGIN
  SELECT @by_param = COUNT(*) FROM lrt_codes WHERE code LIKE @p
  SELECT @escaped = COUNT(*) FROM lrt_codes WHERE code LIKE @q + '%' ESCAPE '!'
  SELECT r.id, COUNT(c.code) AS matches FROM lrt_rules r LEFT JOIN lrt_codes c ON c.code LIKE r.pattern
  GROUP BY r.id ORDER BY r.id
END
GO
