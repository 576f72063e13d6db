-- note: a minus before a parenthesis negates it in an assignment, an IF and DATEADD's count: the Sunday that starts the week of Friday 1 March 2024 is in February.
-- call: SELECT ex_minus_parenthesis(-5, '2024-03-01'), ex_minus_parenthesis(3, '2024-03-03');
-- result: 5|pos|2024-02-25|-3|neg|2024-03-03
CREATE FUNCTION ex_minus_parenthesis (@a INT, @d DATE) RETURNS VARCHAR(60) AS
BEGIN
  DECLARE @x INT, @sign VARCHAR(3) = 'neg'
  SET @x = (-(@a))
  IF (-(@a)) > 0 SET @sign = 'pos'
  RETURN CAST(@x AS VARCHAR(12)) + '|' + @sign + '|' + CONVERT(VARCHAR(10), DATEADD(day, -(DATEPART(weekday, @d) - 1), @d), 120)
END
