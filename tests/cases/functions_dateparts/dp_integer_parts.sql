-- note: date parts are integers, so they divide as integers: (MONTH(d) + 2) / 3 for June is 2; 2024-06-30 is a Sunday (week day 1)
-- call: SELECT dp_integer_parts('2024-06-30 10:20:59.997');
-- result: 2|4|20|2|3|29|0
CREATE FUNCTION dp_integer_parts (@d DATETIME) RETURNS VARCHAR(100) AS
BEGIN
  RETURN CAST((MONTH(@d) + 2) / 3 AS VARCHAR(10)) + '|' + CAST(DAY(@d) / 7 AS VARCHAR(10)) + '|'
    + CAST(YEAR(@d) / 100 AS VARCHAR(10)) + '|' + CAST((DATEPART(mm, @d) + 2) / 3 AS VARCHAR(10)) + '|'
    + CAST(DATEPART(hh, @d) / 3 AS VARCHAR(10)) + '|' + CAST(DATEPART(ss, @d) / 2 AS VARCHAR(10)) + '|'
    + CAST(DATEPART(dw, @d) / 2 AS VARCHAR(10))
END
