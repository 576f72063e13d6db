-- note: a DATETIME or SMALLDATETIME in CONCAT, and read as text by a string function, gives CAST's text, day and hour padded with a blank
-- call: SELECT vt_datetime('2024-01-05 09:05:00', '2024-03-01 21:30:00');
-- result: at Jan  5 2024  9:05AM, Mar  1 2024  9:30PM|Jan  5
CREATE FUNCTION vt_datetime (@d DATETIME, @s SMALLDATETIME) RETURNS VARCHAR(100) AS
BEGIN
  RETURN CONCAT('at ', @d, ', ', @s) + '|' + SUBSTRING(@d, 1, 6)
END
