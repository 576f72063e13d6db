-- note: TRY_CAST and TRY_CONVERT to MONEY read a currency sign and thousands separators as CAST does ('$1,234.50' is 1234.50, '-$5' is -5), blank text is 0, and text that reads as no amount is NULL
-- call: SET client_min_messages = warning;
-- call: BEGIN;
-- call: CALL fc_try_money_text('$1,234.50', NULL);
-- call: FETCH ALL FROM "<unnamed portal 1>";
-- call: COMMIT;
-- result: <unnamed portal 1>
-- result: 1234.5000|1234.5000|-5.0000|0.0000|missing|12.5000
CREATE PROCEDURE fc_try_money_text @amount VARCHAR(20) AS
BEGIN
  SELECT TRY_CAST(@amount AS MONEY) AS cast_amount, TRY_CONVERT(MONEY, '$1,234.50') AS converted,
    TRY_CAST('-$5' AS MONEY) AS negative, TRY_CAST('' AS MONEY) AS blank,
    ISNULL(CAST(TRY_CONVERT(MONEY, 'abc') AS VARCHAR(20)), 'missing') AS bad, TRY_CONVERT(SMALLMONEY, N'€12.50') AS euro
END
