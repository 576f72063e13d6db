-- note: TO_CHAR, TO_DATE, TO_NUMBER and TO_TIMESTAMP calls keep their form; TO_CHAR gives a string to "+"
-- call: SELECT tn_formats('2024-01-31 08:15', '15.03.2024');
-- result: 2024-01-31|2024-03-15|12.50|10:20
CREATE FUNCTION tn_formats (@d DATETIME, @s VARCHAR(20)) RETURNS VARCHAR(100) AS
BEGIN
  DECLARE @n NUMERIC(10, 2), @t DATETIME
  SET @n = TO_NUMBER('12.50', '99.99')
  SET @t = TO_TIMESTAMP('2024-01-31 10:20', 'YYYY-MM-DD HH24:MI')
  RETURN TO_CHAR(@d, 'YYYY-MM-DD') + '|' + to_char(TO_DATE(@s, 'DD.MM.YYYY'), 'YYYY-MM-DD') + '|'
    + TO_CHAR(@n, 'FM99.00') + '|' + TO_CHAR(@t, 'HH24:MI')
END
GO
