-- note: ROUND keeps its argument's type and scale: ROUND of a DECIMAL(10,4) 1.2345 to 2 places is 1.2300 as text (PostgreSQL's own 1.23), ROUND(1.0010, 0) is 1.0000, ROUND of a MONEY stays a MONEY (12.35 as text, two decimals), the truncating form keeps the scale too; SIGN of a DECIMAL(10,2) is -1.00, of an INT -1; ROUND of an INT stays whole
-- call: SET client_min_messages = warning;
-- call: BEGIN;
-- call: CALL fn_round_scale(1.2345, 1.0010, 12.3456, -2.50, -7, NULL);
-- call: FETCH ALL FROM "<unnamed portal 1>";
-- call: COMMIT;
-- result: <unnamed portal 1>
-- result: Rate: 1.2300|1.0000|12.3500|12.35|1.2300|-1.00|-1|-10
CREATE PROCEDURE fn_round_scale @rate DECIMAL(10,4), @v DECIMAL(10,4), @m MONEY, @d DECIMAL(10,2), @i INT AS
BEGIN
  SELECT 'Rate: ' + CAST(ROUND(@rate, 2) AS VARCHAR(20)) AS rate, ROUND(@v, 0) AS whole, ROUND(@m, 2) AS money,
    CAST(ROUND(@m, 2) AS VARCHAR(20)) AS money_text, ROUND(@rate, 2, 1) AS cut, SIGN(@d) AS sign_decimal,
    SIGN(@i) AS sign_int, ROUND(@i, -1) AS tens
END
